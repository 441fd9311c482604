{
 "root": {
  "name": "SimRank",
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
    "type": "SimRank",
    "popAni": "POP_UP",
    "autoCache": false,
    "btnClose": "Body/BtnClose",
    "rowsText": "Body/Rows/Text"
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
       620,
       920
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
       {"type": "TranslateText", "stringID": 8}
      ]
     },
     {
      "name": "Icon",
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
         96,
         96
        ],
        "anchoredPosition": [
         0,
         -190
        ]
       },
       {
        "type": "Image",
        "sprite": "icon_leaderboard",
        "raycastTarget": false
       }
      ]
     },
     {
      "name": "Rows",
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
         480,
         480
        ],
        "anchoredPosition": [
         0,
         -20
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
        "name": "Text",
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
           -60,
           -40
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 36,
          "color": "#6B4A2A",
          "alignment": "Top"
         }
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
         96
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
           -70,
           4
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_tick",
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
          "outlineColor": "#1B5E35",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 1}
        ]
       }
      ]
     }
    ]
   }
  ]
 }
}
