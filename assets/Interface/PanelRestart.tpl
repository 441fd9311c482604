{
 "root": {
  "name": "PanelRestart",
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
    "type": "PanelRestart",
    "popAni": "POP_UP",
    "btnRestart": "Body/BtnRestart",
    "btnClose": "Body/BtnClose",
    "levelText": "Body/LevelText"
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
      "color": "#1A102AB0"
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
       580,
       520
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
         480,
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
       {"type": "TranslateText", "stringID": 5}
      ]
     },
     {
      "name": "LevelText",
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
         480,
         70
        ],
        "anchoredPosition": [
         0,
         -190
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 48,
        "color": "#6B4A2A"
       },
       {"type": "TextFit", "minFontSize": 28.8}
      ]
     },
     {
      "name": "Message",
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
         500,
         60
        ],
        "anchoredPosition": [
         0,
         -270
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 34,
        "color": "#6B4A2A"
       },
       {"type": "TranslateText", "stringID": 81}
      ]
     },
     {
      "name": "BtnRestart",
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
         400,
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
        "name": "Icon",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           56,
           56
          ],
          "anchoredPosition": [
           -142.0,
           4
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_restart",
          "raycastTarget": false
         }
        ]
       },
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
           -120,
           0
          ],
          "anchoredPosition": [
           44,
           4
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 44,
          "color": "#FFFFFF",
          "outlineColor": "#1B5E35",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 5}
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
         -16,
         -16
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
