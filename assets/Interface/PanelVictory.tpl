{
 "root": {
  "name": "PanelVictory",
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
    "landscapeHeight": 1010,
    "landscape": [
     {"path": "Body", "anchoredPosition": [0, 36]}
    ]
   },
   {
    "type": "PanelVictory",
    "popAni": "POP_UP",
    "btnNext": "Body/BtnNext",
    "btnClaim": "Body/BtnClaim",
    "btnClose": "Body/BtnClose",
    "btnHome": "Body/BtnHome",
    "btnSong": "Body/BtnSong",
    "curSong": "Body/SongBox/CurSong"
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
       620,
       820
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
       {"type": "TranslateText", "stringID": 40}
      ]
     },
     {
      "name": "Stars",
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
         360,
         110
        ],
        "anchoredPosition": [
         0,
         -200
        ]
       }
      ],
      "children": [
       {
        "name": "Star1",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           88,
           88
          ],
          "anchoredPosition": [
           -120,
           -6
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
        "name": "Star2",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           110,
           110
          ],
          "anchoredPosition": [
           0,
           8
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
        "name": "Star3",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           88,
           88
          ],
          "anchoredPosition": [
           120,
           -6
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_star",
          "raycastTarget": false
         }
        ]
       }
      ]
     },
     {
      "name": "Reward",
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
         300,
         90
        ],
        "anchoredPosition": [
         0,
         -320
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
        "name": "Coin",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           60,
           60
          ],
          "anchoredPosition": [
           -60,
           0
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_coin",
          "raycastTarget": false
         }
        ]
       },
       {
        "name": "Amount",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           140,
           70
          ],
          "anchoredPosition": [
           40,
           0
          ]
         },
         {
          "type": "Text",
          "text": "+5",
          "fontSize": 48,
          "color": "#6B4A2A"
         }
        ]
       }
      ]
     },
     {
      "name": "BtnSong",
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
         400,
         96
        ],
        "anchoredPosition": [
         0,
         -440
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
          "sprite": "icon_music_on",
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
          "fontSize": 36,
          "color": "#FFFFFF",
          "outlineColor": "#17406F",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 41}
        ]
       }
      ]
     },
     {
      "name": "SongBox",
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
         96
        ],
        "anchoredPosition": [
         0,
         -440
        ]
       },
       {
        "type": "Image",
        "sprite": "panel_inset",
        "imageType": "Sliced",
        "raycastTarget": false
       }
      ],
      "active": false,
      "children": [
       {
        "name": "Note",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           52,
           52
          ],
          "anchoredPosition": [
           -200,
           0
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_music_on",
          "raycastTarget": false
         }
        ]
       },
       {
        "name": "CurSong",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           380,
           80
          ],
          "anchoredPosition": [
           30,
           0
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 36,
          "color": "#6B4A2A"
         }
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
         440,
         104
        ],
        "anchoredPosition": [
         0,
         250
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
           -162.0,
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
          "fontSize": 40,
          "color": "#FFFFFF",
          "outlineColor": "#A85A14",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 42}
        ]
       }
      ]
     },
     {
      "name": "BtnNext",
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
         440,
         104
        ],
        "anchoredPosition": [
         0,
         110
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
           -162.0,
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
         {"type": "TranslateText", "stringID": 43}
        ]
       }
      ]
     },
     {
      "name": "BtnHome",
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
         440,
         104
        ],
        "anchoredPosition": [
         0,
         110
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
           -162.0,
           4
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_home",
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
          "outlineColor": "#17406F",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 44}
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
