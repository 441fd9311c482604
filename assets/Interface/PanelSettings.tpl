{
 "root": {
  "name": "PanelSettings",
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
     {"path": "Body", "sizeDelta": [1240, 660], "anchoredPosition": [0, 5]},
     {"path": "Body/Switches", "anchoredPosition": [-300, 58]},
     {"path": "Body/SpeedRow", "anchoredPosition": [-300, -130]},
     {"path": "Body/SkipRow", "anchoredPosition": [300, 155]},
     {"path": "Body/ExchangeRow", "anchoredPosition": [300, 60]},
     {"path": "Body/BackRow", "anchoredPosition": [300, -45]},
     {"path": "Body/BtnClear", "anchoredPosition": [300, -155]},
     {"path": "Body/LangRow", "anchoredPosition": [-300, -215]},
     {"path": "Body/Version", "anchoredPosition": [300, 100]}
    ]
   },
   {
    "type": "PanelSettings",
    "popAni": "POP_UP",
    "btnClose": "Body/BtnClose",
    "btnSFX": "Body/Switches/SFXRow/SFX",
    "btnMusic": "Body/Switches/MusicRow/Music",
    "btnShake": "Body/Switches/ShakeRow/Shake",
    "btnBack": "Body/BackRow/BtnBack",
    "btnExchange": "Body/ExchangeRow/BtnExchange",
    "btnClear": "Body/BtnClear",
    "btnSkip": "Body/SkipRow/BtnSkip",
    "btnZh": "Body/LangRow/BtnZh",
    "btnEn": "Body/LangRow/BtnEn",
    "skipInput": "Body/SkipRow/SkipField",
    "_exchangeField": "Body/ExchangeRow/CodeField",
    "_Text": "Body/Version",
    "slider": "Body/SpeedRow/Slider"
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
       660,
       1080
      ],
      "anchoredPosition": [
       0,
       -10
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
       {"type": "TranslateText", "stringID": 90}
      ]
     },
     {
      "name": "Switches",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         540,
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
        "name": "SFXRow",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           540,
           100
          ],
          "anchoredPosition": [
           0,
           100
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
             64,
             64
            ],
            "anchoredPosition": [
             -220,
             0
            ]
           },
           {
            "type": "Image",
            "sprite": "icon_sound_on",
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
             240,
             56
            ],
            "anchoredPosition": [
             -50,
             0
            ]
           },
           {
            "type": "Text",
            "text": "",
            "fontSize": 36,
            "color": "#6B4A2A"
           },
           {"type": "TranslateText", "stringID": 91}
          ]
         },
         {
          "name": "SFX",
          "layer": 5,
          "components": [
           {
            "type": "RectTransform",
            "sizeDelta": [
             112,
             64
            ],
            "anchoredPosition": [
             190,
             0
            ]
           },
           {
            "type": "Image",
            "color": "#00000000"
           },
           {
            "type": "IButton",
            "sound": true
           }
          ],
          "children": [
           {
            "name": "on",
            "layer": 5,
            "components": [
             {
              "type": "RectTransform",
              "sizeDelta": [
               112,
               64
              ],
              "anchoredPosition": [
               0,
               0
              ]
             },
             {
              "type": "Image",
              "sprite": "toggle_on",
              "raycastTarget": false
             }
            ]
           },
           {
            "name": "off",
            "layer": 5,
            "components": [
             {
              "type": "RectTransform",
              "sizeDelta": [
               112,
               64
              ],
              "anchoredPosition": [
               0,
               0
              ]
             },
             {
              "type": "Image",
              "sprite": "toggle_off",
              "raycastTarget": false
             }
            ],
            "active": false
           }
          ]
         }
        ]
       },
       {
        "name": "MusicRow",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           540,
           100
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
             64,
             64
            ],
            "anchoredPosition": [
             -220,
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
          "name": "Label",
          "layer": 5,
          "components": [
           {
            "type": "RectTransform",
            "sizeDelta": [
             240,
             56
            ],
            "anchoredPosition": [
             -50,
             0
            ]
           },
           {
            "type": "Text",
            "text": "",
            "fontSize": 36,
            "color": "#6B4A2A"
           },
           {"type": "TranslateText", "stringID": 92}
          ]
         },
         {
          "name": "Music",
          "layer": 5,
          "components": [
           {
            "type": "RectTransform",
            "sizeDelta": [
             112,
             64
            ],
            "anchoredPosition": [
             190,
             0
            ]
           },
           {
            "type": "Image",
            "color": "#00000000"
           },
           {
            "type": "IButton",
            "sound": true
           }
          ],
          "children": [
           {
            "name": "on",
            "layer": 5,
            "components": [
             {
              "type": "RectTransform",
              "sizeDelta": [
               112,
               64
              ],
              "anchoredPosition": [
               0,
               0
              ]
             },
             {
              "type": "Image",
              "sprite": "toggle_on",
              "raycastTarget": false
             }
            ]
           },
           {
            "name": "off",
            "layer": 5,
            "components": [
             {
              "type": "RectTransform",
              "sizeDelta": [
               112,
               64
              ],
              "anchoredPosition": [
               0,
               0
              ]
             },
             {
              "type": "Image",
              "sprite": "toggle_off",
              "raycastTarget": false
             }
            ],
            "active": false
           }
          ]
         }
        ]
       },
       {
        "name": "ShakeRow",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           540,
           100
          ],
          "anchoredPosition": [
           0,
           -100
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
             64,
             64
            ],
            "anchoredPosition": [
             -220,
             0
            ]
           },
           {
            "type": "Image",
            "sprite": "icon_vibrate_on",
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
             240,
             56
            ],
            "anchoredPosition": [
             -50,
             0
            ]
           },
           {
            "type": "Text",
            "text": "",
            "fontSize": 36,
            "color": "#6B4A2A"
           },
           {"type": "TranslateText", "stringID": 93}
          ]
         },
         {
          "name": "Shake",
          "layer": 5,
          "components": [
           {
            "type": "RectTransform",
            "sizeDelta": [
             112,
             64
            ],
            "anchoredPosition": [
             190,
             0
            ]
           },
           {
            "type": "Image",
            "color": "#00000000"
           },
           {
            "type": "IButton",
            "sound": true
           }
          ],
          "children": [
           {
            "name": "on",
            "layer": 5,
            "components": [
             {
              "type": "RectTransform",
              "sizeDelta": [
               112,
               64
              ],
              "anchoredPosition": [
               0,
               0
              ]
             },
             {
              "type": "Image",
              "sprite": "toggle_on",
              "raycastTarget": false
             }
            ]
           },
           {
            "name": "off",
            "layer": 5,
            "components": [
             {
              "type": "RectTransform",
              "sizeDelta": [
               112,
               64
              ],
              "anchoredPosition": [
               0,
               0
              ]
             },
             {
              "type": "Image",
              "sprite": "toggle_off",
              "raycastTarget": false
             }
            ],
            "active": false
           }
          ]
         }
        ]
       }
      ]
     },
     {
      "name": "SpeedRow",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         540,
         80
        ],
        "anchoredPosition": [
         0,
         70
        ]
       }
      ],
      "children": [
       {
        "name": "Label",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           160,
           56
          ],
          "anchoredPosition": [
           -190,
           0
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 30,
          "color": "#6B4A2A"
         },
         {"type": "TranslateText", "stringID": 94}
        ]
       },
       {
        "name": "Slider",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           340,
           56
          ],
          "anchoredPosition": [
           80,
           0
          ]
         },
         {
          "type": "Slider",
          "minValue": 0,
          "maxValue": 1,
          "value": 0.5,
          "fillRect": "Body/SpeedRow/Slider/Area/Fill",
          "handleRect": "Body/SpeedRow/Slider/Area/Handle"
         }
        ],
        "children": [
         {
          "name": "Area",
          "layer": 5,
          "components": [
           {
            "type": "RectTransform",
            "anchorMin": [
             0,
             0.5
            ],
            "anchorMax": [
             1,
             0.5
            ],
            "sizeDelta": [
             0,
             30
            ]
           },
           {
            "type": "Image",
            "sprite": "bar_track",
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
               0.5,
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
              "imageType": "Sliced",
              "raycastTarget": false
             }
            ]
           },
           {
            "name": "Handle",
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
               52,
               52
              ]
             },
             {
              "type": "Image",
              "sprite": "knob"
             }
            ]
           }
          ]
         }
        ]
       }
      ]
     },
     {
      "name": "SkipRow",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         540,
         90
        ],
        "anchoredPosition": [
         0,
         -35
        ]
       }
      ],
      "children": [
       {
        "name": "SkipField",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           300,
           76
          ],
          "anchoredPosition": [
           -110,
           0
          ]
         },
         {
          "type": "Image",
          "sprite": "panel_inset",
          "imageType": "Sliced"
         },
         {
          "type": "InputField",
          "textComponent": "Body/SkipRow/SkipField/Text",
          "placeholder": "Body/SkipRow/SkipField/Placeholder",
          "contentType": "IntegerNumber",
          "characterLimit": 6
         }
        ],
        "children": [
         {
          "name": "Placeholder",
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
             -30,
             0
            ]
           },
           {
            "type": "Text",
            "text": "",
            "fontSize": 30,
            "color": "#A89474"
           },
           {"type": "TranslateText", "stringID": 95}
          ]
         },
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
             -30,
             0
            ]
           },
           {
            "type": "Text",
            "text": "",
            "fontSize": 32,
            "color": "#4A3420"
           }
          ]
         }
        ]
       },
       {
        "name": "BtnSkip",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           200,
           84
          ],
          "anchoredPosition": [
           160,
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
            "fontSize": 38,
            "color": "#FFFFFF",
            "outlineColor": "#17406F",
            "outlineWidth": 3
           },
           {"type": "TranslateText", "stringID": 96}
          ]
         }
        ]
       }
      ]
     },
     {
      "name": "ExchangeRow",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         540,
         90
        ],
        "anchoredPosition": [
         0,
         -140
        ]
       }
      ],
      "active": false,
      "children": [
       {
        "name": "CodeField",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           300,
           76
          ],
          "anchoredPosition": [
           -110,
           0
          ]
         },
         {
          "type": "Image",
          "sprite": "panel_inset",
          "imageType": "Sliced"
         },
         {
          "type": "InputField",
          "textComponent": "Body/ExchangeRow/CodeField/Text",
          "placeholder": "Body/ExchangeRow/CodeField/Placeholder",
          "characterLimit": 32
         }
        ],
        "children": [
         {
          "name": "Placeholder",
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
             -30,
             0
            ]
           },
           {
            "type": "Text",
            "text": "",
            "fontSize": 30,
            "color": "#A89474"
           },
           {"type": "TranslateText", "stringID": 97}
          ]
         },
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
             -30,
             0
            ]
           },
           {
            "type": "Text",
            "text": "",
            "fontSize": 32,
            "color": "#4A3420"
           }
          ]
         }
        ]
       },
       {
        "name": "BtnExchange",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           200,
           84
          ],
          "anchoredPosition": [
           160,
           0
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
            "fontSize": 38,
            "color": "#FFFFFF",
            "outlineColor": "#A85A14",
            "outlineWidth": 3
           },
           {"type": "TranslateText", "stringID": 98}
          ]
         }
        ]
       }
      ]
     },
     {
      "name": "BackRow",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         540,
         110
        ],
        "anchoredPosition": [
         0,
         -255
        ]
       }
      ],
      "children": [
       {
        "name": "BtnBack",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           320,
           100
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
            "fontSize": 38,
            "color": "#FFFFFF",
            "outlineColor": "#17406F",
            "outlineWidth": 3
           },
           {"type": "TranslateText", "stringID": 99}
          ]
         }
        ]
       }
      ]
     },
     {
      "name": "BtnClear",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         320,
         96
        ],
        "anchoredPosition": [
         0,
         -370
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
          "fontSize": 38,
          "color": "#FFFFFF",
          "outlineColor": "#7E1F16",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 6}
        ]
       }
      ]
     },
     {
      "name": "LangRow",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         540,
         60
        ],
        "anchoredPosition": [
         0,
         -448
        ]
       }
      ],
      "children": [
       {
        "name": "Label",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           160,
           56
          ],
          "anchoredPosition": [
           -190,
           0
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 30,
          "color": "#6B4A2A"
         },
         {
          "type": "TranslateText",
          "stringID": 100
         }
        ]
       },
       {
        "name": "BtnZh",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           160,
           60
          ],
          "anchoredPosition": [
           20,
           0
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
             -16,
             0
            ],
            "anchoredPosition": [
             0,
             3
            ]
           },
           {
            "type": "Text",
            "text": "",
            "fontSize": 32,
            "color": "#FFFFFF",
            "outlineColor": "#17406F",
            "outlineWidth": 3
           },
           {
            "type": "TranslateText",
            "stringID": 101
           }
          ]
         }
        ]
       },
       {
        "name": "BtnEn",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           160,
           60
          ],
          "anchoredPosition": [
           190,
           0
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
             -16,
             0
            ],
            "anchoredPosition": [
             0,
             3
            ]
           },
           {
            "type": "Text",
            "text": "",
            "fontSize": 32,
            "color": "#FFFFFF",
            "outlineColor": "#17406F",
            "outlineWidth": 3
           },
           {
            "type": "TranslateText",
            "stringID": 102
           }
          ]
         }
        ]
       }
      ]
     },
     {
      "name": "Version",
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
         44
        ],
        "anchoredPosition": [
         0,
         40
        ]
       },
       {
        "type": "Text",
        "text": "1.0.0_a",
        "fontSize": 26,
        "color": "#A89474"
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
