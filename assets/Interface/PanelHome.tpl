{
 "root": {
  "name": "PanelHome",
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
    "landscape": [
     {"path": "Side/BtnDaily", "anchoredPosition": [-560, 100]},
     {"path": "Side/BtnSign", "anchoredPosition": [-560, -110]},
     {"path": "Side/BtnShop", "anchoredPosition": [560, 100]},
     {"path": "Side/BtnRank", "anchoredPosition": [560, -110]},
     {"path": "Bottom", "anchoredPosition": [0, 170]}
    ]
   },
   {
    "type": "PanelHome",
    "btnStart": "Bottom/BtnStart",
    "btnSettings": "TopRight/BtnSettings",
    "btnDaily": "Side/BtnDaily",
    "btnRank": "Side/BtnRank",
    "btnShop": "Side/BtnShop",
    "btnSign": "Side/BtnSign",
    "levelText": "Bottom/LevelBadge/Level",
    "countText": "Bottom/Count"
   }
  ],
  "children": [
   {
    "name": "TopRight",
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
       140,
       140
      ],
      "anchoredPosition": [
       -80,
       -80
      ]
     }
    ],
    "children": [
     {
      "name": "BtnSettings",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         104,
         104
        ],
        "anchoredPosition": [
         0,
         0
        ]
       },
       {
        "type": "Image",
        "sprite": "btn_blue",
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
           60,
           60
          ],
          "anchoredPosition": [
           0,
           4
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_gear",
          "raycastTarget": false
         }
        ]
       }
      ]
     }
    ]
   },
   {
    "name": "Side",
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
       0,
       0
      ],
      "anchoredPosition": [
       0,
       40
      ]
     }
    ],
    "children": [
     {
      "name": "BtnDaily",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         150,
         150
        ],
        "anchoredPosition": [
         -270,
         320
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
        "name": "Open",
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
           0
          ]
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
             80,
             80
            ],
            "anchoredPosition": [
             0,
             14
            ]
           },
           {
            "type": "Image",
            "sprite": "icon_calendar",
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
            "sizeDelta": [
             160,
             44
            ],
            "anchoredPosition": [
             0,
             -48
            ]
           },
           {
            "type": "Text",
            "text": "",
            "fontSize": 28,
            "color": "#FFFFFF",
            "outlineColor": "#A85A14",
            "outlineWidth": 3
           },
           {"type": "TranslateText", "stringID": 28}
          ]
         }
        ]
       },
       {
        "name": "Locked",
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
           0
          ]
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
             76,
             76
            ],
            "anchoredPosition": [
             0,
             14
            ]
           },
           {
            "type": "Image",
            "sprite": "icon_lock",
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
            "sizeDelta": [
             160,
             44
            ],
            "anchoredPosition": [
             0,
             -48
            ]
           },
           {
            "type": "Text",
            "text": "",
            "fontSize": 26,
            "color": "#FFFFFF",
            "outlineColor": "#5E574E",
            "outlineWidth": 3
           },
           {"type": "TranslateText", "stringID": 20}
          ]
         }
        ]
       },
       {
        "name": "completed",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           64,
           64
          ],
          "anchoredPosition": [
           52,
           52
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_tick",
          "raycastTarget": false
         }
        ],
        "active": false
       }
      ]
     },
     {
      "name": "BtnSign",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         150,
         150
        ],
        "anchoredPosition": [
         -270,
         140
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
           80,
           80
          ],
          "anchoredPosition": [
           0,
           14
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
        "name": "Label",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           160,
           44
          ],
          "anchoredPosition": [
           0,
           -48
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 28,
          "color": "#FFFFFF",
          "outlineColor": "#1B5E35",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 21}
        ]
       }
      ]
     },
     {
      "name": "BtnShop",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         150,
         150
        ],
        "anchoredPosition": [
         270,
         320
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
           80,
           80
          ],
          "anchoredPosition": [
           0,
           14
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_shop",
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
          "sizeDelta": [
           160,
           44
          ],
          "anchoredPosition": [
           0,
           -48
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 28,
          "color": "#FFFFFF",
          "outlineColor": "#A85A14",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 3}
        ]
       }
      ]
     },
     {
      "name": "BtnRank",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         150,
         150
        ],
        "anchoredPosition": [
         270,
         140
        ]
       },
       {
        "type": "Image",
        "sprite": "btn_blue",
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
           80,
           80
          ],
          "anchoredPosition": [
           0,
           14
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
        "name": "Label",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           160,
           44
          ],
          "anchoredPosition": [
           0,
           -48
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 28,
          "color": "#FFFFFF",
          "outlineColor": "#17406F",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 8}
        ]
       }
      ]
     }
    ]
   },
   {
    "name": "Bottom",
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
       750,
       460
      ],
      "anchoredPosition": [
       0,
       230
      ]
     }
    ],
    "children": [
     {
      "name": "LevelBadge",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         300,
         84
        ],
        "anchoredPosition": [
         0,
         150
        ]
       },
       {
        "type": "Image",
        "sprite": "pill",
        "imageType": "Sliced"
       }
      ],
      "children": [
       {
        "name": "Level",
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
          ],
          "anchoredPosition": [
           0,
           2
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 46,
          "color": "#FFFFFF",
          "outlineColor": "#4A2F1A",
          "outlineWidth": 3
         },
         {"type": "TextFit", "minFontSize": 27.6}
        ]
       }
      ]
     },
     {
      "name": "BtnStart",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         420,
         130
        ],
        "anchoredPosition": [
         0,
         30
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
           64,
           64
          ],
          "anchoredPosition": [
           -148.0,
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
           -104,
           0
          ],
          "anchoredPosition": [
           42.0,
           4
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 56,
          "color": "#FFFFFF",
          "outlineColor": "#1B5E35",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 24}
        ]
       }
      ]
     },
     {
      "name": "Count",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         640,
         56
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
        "color": "#43536C"
       },
       {"type": "TextFit", "minFontSize": 19.2}
      ]
     }
    ]
   }
  ]
 }
}
