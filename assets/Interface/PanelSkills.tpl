{
 "root": {
  "name": "PanelSkills",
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
    "type": "PanelSkills",
    "popAni": "POP_UP",
    "title": "Body/Title",
    "description": "Body/Desc",
    "goodBomb": "Body/Well/Bomb",
    "goodMagic": "Body/Well/Magic",
    "goodLight": "Body/Well/Light",
    "btnUse": "Body/BtnUse",
    "btnClaim": "Body/BtnClaim",
    "btnClose": "Body/BtnClose"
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
       640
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
       {"type": "TranslateText", "stringID": 130}
      ]
     },
     {
      "name": "Well",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         180,
         180
        ],
        "anchoredPosition": [
         0,
         40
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
        "name": "Bomb",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           130,
           130
          ],
          "anchoredPosition": [
           0,
           0
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_bomb",
          "raycastTarget": false
         }
        ],
        "active": false
       },
       {
        "name": "Magic",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           130,
           130
          ],
          "anchoredPosition": [
           0,
           0
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_refresh",
          "raycastTarget": false
         }
        ],
        "active": false
       },
       {
        "name": "Light",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           130,
           130
          ],
          "anchoredPosition": [
           0,
           0
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_hint",
          "raycastTarget": false
         }
        ],
        "active": false
       }
      ]
     },
     {
      "name": "Desc",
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
         -95
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 34,
        "color": "#6B4A2A"
       }
      ]
     },
     {
      "name": "BtnUse",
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
         100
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
           -102.0,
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
           -96,
           0
          ],
          "anchoredPosition": [
           38.0,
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
         {"type": "TranslateText", "stringID": 131}
        ]
       }
      ]
     },
     {
      "name": "BtnClaim",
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
         340,
         104
        ],
        "anchoredPosition": [
         0,
         100
        ]
       },
       {
        "type": "Image",
        "sprite": "btn_orange",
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
           -112.0,
           4
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_play",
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
           -96,
           0
          ],
          "anchoredPosition": [
           38.0,
           4
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 40,
          "color": "#FFFFFF",
          "outlineColor": "#A85A14",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 132}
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
