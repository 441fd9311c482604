{
 "root": {
  "name": "SimInsert",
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
    "type": "CanvasScreenAdapter",
    "landscapeHeight": 1000
   },
   {
    "type": "SimInsert",
    "popAni": "POP_UP",
    "autoCache": false,
    "btnClose": "Body/BtnClose",
    "countdownText": "Body/Countdown"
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
      "color": "#1A102AE0"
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
       640,
       900
      ],
      "anchoredPosition": [
       0,
       10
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
       {"type": "TranslateText", "stringID": 152}
      ]
     },
     {
      "name": "AdTag",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "anchorMin": [
         0,
         1
        ],
        "anchorMax": [
         0,
         1
        ],
        "sizeDelta": [
         96,
         52
        ],
        "anchoredPosition": [
         84,
         -40
        ]
       },
       {
        "type": "Image",
        "sprite": "pill",
        "imageType": "Sliced",
        "color": "#F2A93B",
        "raycastTarget": false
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
           0,
           0
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 30,
          "color": "#FFFFFF",
          "outlineColor": "#A85A14",
          "outlineWidth": 2
         },
         {"type": "TranslateText", "stringID": 150}
        ]
       }
      ]
     },
     {
      "name": "Art",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "anchorMin": [
         0.5,
         0.5
        ],
        "anchorMax": [
         0.5,
         0.5
        ],
        "sizeDelta": [
         520,
         360
        ],
        "anchoredPosition": [
         0,
         60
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
        "name": "Cube",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           180,
           180
          ],
          "anchoredPosition": [
           -110,
           20
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_gift",
          "raycastTarget": false
         }
        ]
       },
       {
        "name": "Star",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           120,
           120
          ],
          "anchoredPosition": [
           120,
           40
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_star",
          "raycastTarget": false
         }
        ]
       },
       {
        "name": "Caption",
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
           0
          ],
          "pivot": [
           0.5,
           0
          ],
          "sizeDelta": [
           -40,
           70
          ],
          "anchoredPosition": [
           0,
           20
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 30,
          "color": "#6B4A2A"
         },
         {"type": "TranslateText", "stringID": 153}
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
        "anchorMin": [
         0.5,
         0
        ],
        "anchorMax": [
         0.5,
         0
        ],
        "sizeDelta": [
         540,
         90
        ],
        "anchoredPosition": [
         0,
         250
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 30,
        "color": "#6B4A2A"
       },
       {"type": "TranslateText", "stringID": 154}
      ]
     },
     {
      "name": "Countdown",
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
         90,
         90
        ],
        "anchoredPosition": [
         -70,
         -60
        ]
       },
       {
        "type": "Text",
        "text": "2",
        "fontSize": 52,
        "color": "#FFFFFF",
        "outlineColor": "#4A2F1A",
        "outlineWidth": 3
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
         110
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
      "active": false,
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
           -70,
           4
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_close",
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
           -100,
           0
          ],
          "anchoredPosition": [
           26,
           4
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 46,
          "color": "#FFFFFF",
          "outlineColor": "#7E1F16",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 7}
        ]
       }
      ]
     }
    ]
   }
  ]
 }
}
