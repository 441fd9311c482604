{
 "root": {
  "name": "PanelSign",
  "layer": 5,
  "components": [
   {
    "type": "RectTransform",
    "anchorMin": [
     0,
     0
    ],
    "anchorMax": [
     1,
     1
    ],
    "sizeDelta": [
     0,
     0
    ]
   },
   {
    "type": "Canvas"
   },
   {
    "type": "CanvasScreenAdapter"
   },
   {
    "type": "PanelSign",
    "popAni": "POP_UP",
    "btnClose": "Body/BtnClose",
    "btnSign": "Body/BtnSign"
   }
  ],
  "children": [
   {
    "name": "Mask",
    "layer": 5,
    "components": [
     {
      "type": "RectTransform",
      "anchorMin": [
       0,
       0
      ],
      "anchorMax": [
       1,
       1
      ],
      "sizeDelta": [
       0,
       0
      ]
     },
     {
      "type": "Image",
      "color": "#1A102A99"
     }
    ]
   },
   {
    "name": "Body",
    "layer": 5,
    "components": [
     {
      "type": "RectTransform",
      "sizeDelta": [
       600,
       560
      ],
      "anchoredPosition": [
       0,
       20
      ]
     },
     {
      "type": "Image",
      "sprite": "panel_titled",
      "imageType": "Sliced"
     }
    ],
    "children": [
     {
      "name": "Title",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "anchorMin": [
         0.5,
         1
        ],
        "anchorMax": [
         0.5,
         1
        ],
        "sizeDelta": [
         540,
         90
        ],
        "anchoredPosition": [
         0,
         -66
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 52,
        "color": "#FFFFFF",
        "outlineColor": "#B0641A",
        "outlineWidth": 3,
        "underlayColor": "#00000040"
       },
       {"type": "TranslateText", "stringID": 120}
      ]
     },
     {
      "name": "Well",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         160,
         160
        ],
        "anchoredPosition": [
         0,
         30
        ]
       },
       {
        "type": "Image",
        "sprite": "panel_inset",
        "imageType": "Sliced",
        "raycastTarget": false
       }
      ],
      "children": [
       {
        "name": "Icon",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           120,
           120
          ],
          "anchoredPosition": [
           0,
           0
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_gift",
          "raycastTarget": false
         }
        ]
       }
      ]
     },
     {
      "name": "Message",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         520,
         60
        ],
        "anchoredPosition": [
         0,
         -80
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 32,
        "color": "#6B4A2A"
       },
       {"type": "TranslateText", "stringID": 121}
      ]
     },
     {
      "name": "BtnSign",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "anchorMin": [
         0.5,
         0
        ],
        "anchorMax": [
         0.5,
         0
        ],
        "sizeDelta": [
         320,
         104
        ],
        "anchoredPosition": [
         0,
         90
        ]
       },
       {
        "type": "Image",
        "sprite": "btn_green",
        "imageType": "Sliced"
       },
       {
        "type": "IButton",
        "sound": true
       }
      ],
      "children": [
       {
        "name": "Label",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "anchorMin": [
           0,
           0
          ],
          "anchorMax": [
           1,
           1
          ],
          "sizeDelta": [
           -20,
           0
          ],
          "anchoredPosition": [
           0,
           4
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 46,
          "color": "#FFFFFF",
          "outlineColor": "#1B5E35",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 122}
        ]
       }
      ]
     },
     {
      "name": "BtnClose",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "anchorMin": [
         1,
         1
        ],
        "anchorMax": [
         1,
         1
        ],
        "sizeDelta": [
         84,
         84
        ],
        "anchoredPosition": [
         -26,
         -26
        ]
       },
       {
        "type": "Image",
        "sprite": "btn_red",
        "imageType": "Sliced"
       },
       {
        "type": "IButton",
        "sound": true
       }
      ],
      "children": [
       {
        "name": "Icon",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           48,
           48
          ],
          "anchoredPosition": [
           0,
           4
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_close",
          "raycastTarget": false
         }
        ]
       }
      ]
     }
    ]
   }
  ]
 }
}
