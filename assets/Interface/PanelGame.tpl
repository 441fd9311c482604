{
 "root": {
  "name": "PanelGame",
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
     {"path": "Top", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [460, 0], "anchoredPosition": [0, 0]},
     {"path": "Top/BtnSettings", "anchoredPosition": [72, -90]},
     {"path": "Top/BtnRestart", "anchoredPosition": [-72, -90]},
     {"path": "Top/LevelPill", "anchoredPosition": [0, -210]},
     {"path": "Top/Moves", "anchoredPosition": [0, -320]},
     {"path": "Top/Progress", "anchoredPosition": [0, -410]},
     {"path": "Top/Count", "anchoredPosition": [0, -466]},
     {"path": "Bottom", "anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5], "sizeDelta": [260, 0], "anchoredPosition": [0, 0]},
     {"path": "Bottom/BtnBomb", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, 150]},
     {"path": "Bottom/BtnMagic", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, -20]},
     {"path": "Bottom/BtnLight", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0, -190]},
     {"path": "Bottom/BtnReset", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -70]}
    ]
   },
   {
    "type": "PanelGame",
    "popAni": "NONE",
    "btnSettings": "Top/BtnSettings",
    "btnRestart": "Top/BtnRestart",
    "levelText": "Top/LevelPill/LevelText",
    "movesText": "Top/Moves/MovesText",
    "progressFill": "Top/Progress/Fill",
    "curCubeText": "Top/Count/CurCubeText",
    "totalCubeText": "Top/Count/TotalCubeText",
    "btnBomb": "Bottom/BtnBomb",
    "btnMagic": "Bottom/BtnMagic",
    "btnLight": "Bottom/BtnLight",
    "btnReset": "Bottom/BtnReset"
   },
   {
    "type": "HintSkill"
   },
   {
    "type": "BombSkill"
   },
   {
    "type": "RefreshSkill",
    "refreshingUI": "Refreshing"
   }
  ],
  "children": [
   {
    "name": "Top",
    "layer": 5,
    "components": [
     {
      "type": "RectTransform",
      "anchorMin": [
       0,
       1
      ],
      "anchorMax": [
       1,
       1
      ],
      "pivot": [
       0.5,
       1
      ],
      "sizeDelta": [
       0,
       390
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
        "anchorMin": [
         0,
         1
        ],
        "anchorMax": [
         0,
         1
        ],
        "sizeDelta": [
         104,
         104
        ],
        "anchoredPosition": [
         72,
         -144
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
     },
     {
      "name": "BtnRestart",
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
         104,
         104
        ],
        "anchoredPosition": [
         -72,
         -144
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
          "sprite": "icon_restart",
          "raycastTarget": false
         }
        ]
       }
      ]
     },
     {
      "name": "LevelPill",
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
         330,
         84
        ],
        "anchoredPosition": [
         0,
         -144
        ]
       },
       {
        "type": "Image",
        "sprite": "pill",
        "imageType": "Sliced",
        "raycastTarget": false
       }
      ],
      "children": [
       {
        "name": "LevelText",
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
          "fontSize": 44,
          "color": "#6B4A2A"
         },
         {"type": "TextFit", "minFontSize": 26.4}
        ]
       }
      ]
     },
     {
      "name": "Moves",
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
         230,
         96
        ],
        "anchoredPosition": [
         0,
         -240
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
        "name": "Caption",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           90,
           40
          ],
          "anchoredPosition": [
           -62,
           0
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 26,
          "color": "#6B4A2A"
         },
         {"type": "TranslateText", "stringID": 31}
        ]
       },
       {
        "name": "MovesText",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           110,
           80
          ],
          "anchoredPosition": [
           38,
           2
          ]
         },
         {
          "type": "Text",
          "text": "0",
          "fontSize": 56,
          "color": "#FFFFFF",
          "outlineColor": "#C9761C",
          "outlineWidth": 4
         }
        ]
       }
      ]
     },
     {
      "name": "Progress",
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
         440,
         40
        ],
        "anchoredPosition": [
         0,
         -314
        ]
       },
       {
        "type": "Image",
        "sprite": "bar_track",
        "imageType": "Sliced",
        "raycastTarget": false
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
      "name": "Count",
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
         240,
         44
        ],
        "anchoredPosition": [
         0,
         -360
        ]
       }
      ],
      "children": [
       {
        "name": "CurCubeText",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           100,
           44
          ],
          "anchoredPosition": [
           -60,
           0
          ]
         },
         {
          "type": "Text",
          "text": "0",
          "fontSize": 34,
          "color": "#6B4A2A",
          "alignment": "Right"
         }
        ]
       },
       {
        "name": "Slash",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           20,
           44
          ]
         },
         {
          "type": "Text",
          "text": "/",
          "fontSize": 34,
          "color": "#6B4A2A"
         }
        ]
       },
       {
        "name": "TotalCubeText",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           100,
           44
          ],
          "anchoredPosition": [
           60,
           0
          ]
         },
         {
          "type": "Text",
          "text": "0",
          "fontSize": 34,
          "color": "#6B4A2A",
          "alignment": "Left"
         }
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
       0,
       260
      ]
     }
    ],
    "children": [
     {
      "name": "BtnBomb",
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
         128,
         128
        ],
        "anchoredPosition": [
         -180,
         112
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
           76,
           76
          ],
          "anchoredPosition": [
           0,
           4
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_bomb",
          "raycastTarget": false
         }
        ]
       },
       {
        "name": "num",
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
           56,
           44
          ],
          "anchoredPosition": [
           -8,
           -8
          ]
         },
         {
          "type": "Image",
          "sprite": "badge",
          "raycastTarget": false
         }
        ],
        "children": [
         {
          "name": "Count",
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
            "text": "0",
            "fontSize": 28,
            "color": "#FFFFFF",
            "outlineColor": "#7E1F16",
            "outlineWidth": 2
           }
          ]
         }
        ]
       }
      ]
     },
     {
      "name": "BtnMagic",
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
         128,
         128
        ],
        "anchoredPosition": [
         0,
         112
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
           76,
           76
          ],
          "anchoredPosition": [
           0,
           4
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_refresh",
          "raycastTarget": false
         }
        ]
       },
       {
        "name": "num",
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
           56,
           44
          ],
          "anchoredPosition": [
           -8,
           -8
          ]
         },
         {
          "type": "Image",
          "sprite": "badge",
          "raycastTarget": false
         }
        ],
        "children": [
         {
          "name": "Count",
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
            "text": "0",
            "fontSize": 28,
            "color": "#FFFFFF",
            "outlineColor": "#7E1F16",
            "outlineWidth": 2
           }
          ]
         }
        ]
       }
      ]
     },
     {
      "name": "BtnLight",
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
         128,
         128
        ],
        "anchoredPosition": [
         180,
         112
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
           76,
           76
          ],
          "anchoredPosition": [
           0,
           4
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_hint",
          "raycastTarget": false
         }
        ]
       },
       {
        "name": "num",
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
           56,
           44
          ],
          "anchoredPosition": [
           -8,
           -8
          ]
         },
         {
          "type": "Image",
          "sprite": "badge",
          "raycastTarget": false
         }
        ],
        "children": [
         {
          "name": "Count",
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
            "text": "0",
            "fontSize": 28,
            "color": "#FFFFFF",
            "outlineColor": "#7E1F16",
            "outlineWidth": 2
           }
          ]
         }
        ]
       }
      ]
     },
     {
      "name": "BtnReset",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "anchorMin": [
         1,
         0
        ],
        "anchorMax": [
         1,
         0
        ],
        "sizeDelta": [
         96,
         96
        ],
        "anchoredPosition": [
         -64,
         300
        ]
       },
       {
        "type": "Image",
        "sprite": "btn_grey",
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
           0,
           4
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_reset_view",
          "raycastTarget": false
         }
        ]
       }
      ]
     }
    ]
   },
   {
    "name": "Refreshing",
    "layer": 5,
    "active": false,
    "components": [
     {
      "type": "RectTransform",
      "sizeDelta": [
       300,
       70
      ],
      "anchoredPosition": [
       0,
       -120
      ]
     },
     {
      "type": "Image",
      "color": "#2A1A0CCC",
      "cornerRadius": 24,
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
         0,
         0
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 34,
        "color": "#FFFFFF"
       },
       {"type": "TranslateText", "stringID": 32}
      ]
     }
    ]
   }
  ]
 }
}
