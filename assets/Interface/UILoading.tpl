{
 "root": {
  "name": "UILoading",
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
    "type": "Canvas",
    "sortingOrder": 1000
   },
   {
    "type": "CanvasScreenAdapter",
    "landscape": [
     {"path": "Glow", "anchoredPosition": [0, 40]},
     {"path": "Cubes", "anchoredPosition": [0, 165]},
     {"path": "Title", "anchoredPosition": [0, -25]},
     {"path": "Subtitle", "anchoredPosition": [0, -115]},
     {"path": "LoadNode", "anchoredPosition": [0, 95]}
    ]
   }
  ],
  "children": [
   {
    "name": "Back",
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
      "color": "#7EC4F0"
     }
    ]
   },
   {
    "name": "Glow",
    "layer": 5,
    "components": [
     {
      "type": "RectTransform",
      "sizeDelta": [
       900,
       900
      ],
      "anchoredPosition": [
       0,
       180
      ]
     },
     {
      "type": "Image",
      "color": "#FFFFFF30",
      "raycastTarget": false,
      "cornerRadius": 450
     }
    ]
   },
   {
    "name": "Cubes",
    "layer": 5,
    "components": [
     {
      "type": "RectTransform",
      "sizeDelta": [
       420,
       300
      ],
      "anchoredPosition": [
       0,
       250
      ]
     }
    ],
    "children": [
     {
      "name": "A",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         150,
         150
        ],
        "anchoredPosition": [
         -95,
         -30
        ]
       },
       {
        "type": "Image",
        "sprite": "btn_orange",
        "atlas": "Sprites/Cover.json",
        "imageType": "Sliced",
        "raycastTarget": false
       }
      ],
      "children": [
       {
        "name": "Arrow",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           72,
           72
          ],
          "anchoredPosition": [
           0,
           4
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_play",
          "atlas": "Sprites/Cover.json",
          "raycastTarget": false
         }
        ]
       }
      ]
     },
     {
      "name": "B",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         150,
         150
        ],
        "anchoredPosition": [
         95,
         -30
        ]
       },
       {
        "type": "Image",
        "sprite": "btn_blue",
        "atlas": "Sprites/Cover.json",
        "imageType": "Sliced",
        "raycastTarget": false
       }
      ],
      "children": [
       {
        "name": "Arrow",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           72,
           72
          ],
          "anchoredPosition": [
           0,
           4
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_back",
          "atlas": "Sprites/Cover.json",
          "raycastTarget": false
         }
        ]
       }
      ]
     },
     {
      "name": "C",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         150,
         150
        ],
        "anchoredPosition": [
         0,
         110
        ]
       },
       {
        "type": "Image",
        "sprite": "btn_green",
        "atlas": "Sprites/Cover.json",
        "imageType": "Sliced",
        "raycastTarget": false
       }
      ],
      "children": [
       {
        "name": "Arrow",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           72,
           72
          ],
          "anchoredPosition": [
           0,
           4
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_star",
          "atlas": "Sprites/Cover.json",
          "raycastTarget": false
         }
        ]
       }
      ]
     }
    ]
   },
   {
    "name": "Title",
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
       700,
       140
      ],
      "anchoredPosition": [
       0,
       -60
      ]
     },
     {
      "type": "Text",
      "text": "",
      "fontSize": 104,
      "color": "#FFFFFF",
      "outlineColor": "#2763AE",
      "outlineWidth": 6,
      "underlayColor": "#00000040"
     },
     {"type": "TranslateText", "stringID": 10}
    ]
   },
   {
    "name": "Subtitle",
    "layer": 5,
    "components": [
     {
      "type": "RectTransform",
      "sizeDelta": [
       700,
       60
      ],
      "anchoredPosition": [
       0,
       -150
      ]
     },
     {
      "type": "Text",
      "text": "",
      "fontSize": 44,
      "color": "#FFFFFF",
      "outlineColor": "#2763AE",
      "outlineWidth": 3
     },
     {"type": "TranslateText", "stringID": 11}
    ]
   },
   {
    "name": "LoadNode",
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
       560,
       150
      ],
      "anchoredPosition": [
       0,
       190
      ]
     }
    ],
    "children": [
     {
      "name": "Bar",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         520,
         44
        ],
        "anchoredPosition": [
         0,
         30
        ]
       },
       {
        "type": "Image",
        "sprite": "bar_track",
        "atlas": "Sprites/Cover.json",
        "imageType": "Sliced"
       }
      ],
      "children": [
       {
        "name": "Fill",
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
           -8,
           -8
          ]
         },
         {
          "type": "Image",
          "sprite": "bar_fill",
          "atlas": "Sprites/Cover.json",
          "imageType": "Filled",
          "raycastTarget": false,
          "fillMethod": "Horizontal",
          "fillAmount": 0
         }
        ]
       }
      ]
     },
     {
      "name": "Percent",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         400,
         70
        ],
        "anchoredPosition": [
         0,
         -40
        ]
       },
       {
        "type": "Text",
        "text": "0%",
        "fontSize": 44,
        "color": "#FFFFFF",
        "outlineColor": "#4A2F1A",
        "outlineWidth": 3
       }
      ]
     }
    ]
   },
   {
    "name": "BtnLogin",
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
       360,
       110
      ],
      "anchoredPosition": [
       0,
       220
      ]
     },
     {
      "type": "Image",
      "sprite": "btn_green",
      "atlas": "Sprites/Cover.json",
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
       {"type": "TranslateText", "stringID": 12}
      ]
     }
    ],
    "active": false
   }
  ]
 }
}
