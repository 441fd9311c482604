{
 "root": {
  "name": "PanelShop",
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
    "landscapeHeight": 980
   },
   {
    "type": "PanelShop",
    "popAni": "POP_UP",
    "btnBack": "Body/BtnClose",
    "items": "Body/Items"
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
       640,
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
       {"type": "TranslateText", "stringID": 3}
      ]
     },
     {
      "name": "Items",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         560,
         560
        ],
        "anchoredPosition": [
         0,
         -30
        ]
       }
      ],
      "children": [
       {
        "name": "Item0",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           560,
           120
          ],
          "anchoredPosition": [
           0,
           210
          ]
         },
         {
          "type": "Image",
          "sprite": "panel_inset",
          "imageType": "Sliced"
         },
         {
          "type": "IButton",
          "sound": true
         }
        ],
        "children": [
         {
          "name": "Well",
          "layer": 5,
          "components": [
           {
            "type": "RectTransform",
            "sizeDelta": [
             96,
             96
            ],
            "anchoredPosition": [
             -210,
             0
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
               72,
               72
              ],
              "anchoredPosition": [
               0,
               0
              ]
             },
             {
              "type": "Image",
              "sprite": "icon_coin",
              "raycastTarget": false
             }
            ]
           }
          ]
         },
         {
          "name": "Name",
          "layer": 5,
          "components": [
           {
            "type": "RectTransform",
            "sizeDelta": [
             250,
             56
            ],
            "anchoredPosition": [
             -35,
             0
            ]
           },
           {
            "type": "Text",
            "text": "",
            "fontSize": 36,
            "color": "#6B4A2A"
           },
           {"type": "TranslateText", "stringID": 110}
          ]
         },
         {
          "name": "Price",
          "layer": 5,
          "components": [
           {
            "type": "RectTransform",
            "sizeDelta": [
             170,
             84
            ],
            "anchoredPosition": [
             180,
             0
            ]
           },
           {
            "type": "Image",
            "sprite": "btn_green",
            "imageType": "Sliced",
            "raycastTarget": false
           }
          ],
          "children": [
           {
            "name": "Play",
            "layer": 5,
            "components": [
             {
              "type": "RectTransform",
              "sizeDelta": [
               44,
               44
              ],
              "anchoredPosition": [
               -48,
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
               -70,
               0
              ],
              "anchoredPosition": [
               30,
               4
              ]
             },
             {
              "type": "Text",
              "text": "",
              "fontSize": 38,
              "color": "#FFFFFF",
              "outlineColor": "#1B5E35",
              "outlineWidth": 3
             },
             {"type": "TranslateText", "stringID": 111}
            ]
           }
          ]
         }
        ]
       },
       {
        "name": "Item1",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           560,
           120
          ],
          "anchoredPosition": [
           0,
           70
          ]
         },
         {
          "type": "Image",
          "sprite": "panel_inset",
          "imageType": "Sliced"
         },
         {
          "type": "IButton",
          "sound": true
         }
        ],
        "children": [
         {
          "name": "Well",
          "layer": 5,
          "components": [
           {
            "type": "RectTransform",
            "sizeDelta": [
             96,
             96
            ],
            "anchoredPosition": [
             -210,
             0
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
               72,
               72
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
            ]
           }
          ]
         },
         {
          "name": "Name",
          "layer": 5,
          "components": [
           {
            "type": "RectTransform",
            "sizeDelta": [
             250,
             56
            ],
            "anchoredPosition": [
             -35,
             0
            ]
           },
           {
            "type": "Text",
            "text": "",
            "fontSize": 36,
            "color": "#6B4A2A"
           },
           {"type": "TranslateText", "stringID": 112}
          ]
         },
         {
          "name": "Price",
          "layer": 5,
          "components": [
           {
            "type": "RectTransform",
            "sizeDelta": [
             170,
             84
            ],
            "anchoredPosition": [
             180,
             0
            ]
           },
           {
            "type": "Image",
            "sprite": "btn_orange",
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
               44,
               44
              ],
              "anchoredPosition": [
               -48,
               4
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
               -70,
               0
              ],
              "anchoredPosition": [
               30,
               4
              ]
             },
             {
              "type": "Text",
              "text": "50",
              "fontSize": 38,
              "color": "#FFFFFF",
              "outlineColor": "#A85A14",
              "outlineWidth": 3
             }
            ]
           }
          ]
         }
        ]
       },
       {
        "name": "Item2",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           560,
           120
          ],
          "anchoredPosition": [
           0,
           -70
          ]
         },
         {
          "type": "Image",
          "sprite": "panel_inset",
          "imageType": "Sliced"
         },
         {
          "type": "IButton",
          "sound": true
         }
        ],
        "children": [
         {
          "name": "Well",
          "layer": 5,
          "components": [
           {
            "type": "RectTransform",
            "sizeDelta": [
             96,
             96
            ],
            "anchoredPosition": [
             -210,
             0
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
               72,
               72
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
            ]
           }
          ]
         },
         {
          "name": "Name",
          "layer": 5,
          "components": [
           {
            "type": "RectTransform",
            "sizeDelta": [
             250,
             56
            ],
            "anchoredPosition": [
             -35,
             0
            ]
           },
           {
            "type": "Text",
            "text": "",
            "fontSize": 36,
            "color": "#6B4A2A"
           },
           {"type": "TranslateText", "stringID": 113}
          ]
         },
         {
          "name": "Price",
          "layer": 5,
          "components": [
           {
            "type": "RectTransform",
            "sizeDelta": [
             170,
             84
            ],
            "anchoredPosition": [
             180,
             0
            ]
           },
           {
            "type": "Image",
            "sprite": "btn_orange",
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
               44,
               44
              ],
              "anchoredPosition": [
               -48,
               4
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
               -70,
               0
              ],
              "anchoredPosition": [
               30,
               4
              ]
             },
             {
              "type": "Text",
              "text": "50",
              "fontSize": 38,
              "color": "#FFFFFF",
              "outlineColor": "#A85A14",
              "outlineWidth": 3
             }
            ]
           }
          ]
         }
        ]
       },
       {
        "name": "Item3",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           560,
           120
          ],
          "anchoredPosition": [
           0,
           -210
          ]
         },
         {
          "type": "Image",
          "sprite": "panel_inset",
          "imageType": "Sliced"
         },
         {
          "type": "IButton",
          "sound": true
         }
        ],
        "children": [
         {
          "name": "Well",
          "layer": 5,
          "components": [
           {
            "type": "RectTransform",
            "sizeDelta": [
             96,
             96
            ],
            "anchoredPosition": [
             -210,
             0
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
               72,
               72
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
            ]
           }
          ]
         },
         {
          "name": "Name",
          "layer": 5,
          "components": [
           {
            "type": "RectTransform",
            "sizeDelta": [
             250,
             56
            ],
            "anchoredPosition": [
             -35,
             0
            ]
           },
           {
            "type": "Text",
            "text": "",
            "fontSize": 36,
            "color": "#6B4A2A"
           },
           {"type": "TranslateText", "stringID": 114}
          ]
         },
         {
          "name": "Price",
          "layer": 5,
          "components": [
           {
            "type": "RectTransform",
            "sizeDelta": [
             170,
             84
            ],
            "anchoredPosition": [
             180,
             0
            ]
           },
           {
            "type": "Image",
            "sprite": "btn_orange",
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
               44,
               44
              ],
              "anchoredPosition": [
               -48,
               4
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
               -70,
               0
              ],
              "anchoredPosition": [
               30,
               4
              ]
             },
             {
              "type": "Text",
              "text": "50",
              "fontSize": 38,
              "color": "#FFFFFF",
              "outlineColor": "#A85A14",
              "outlineWidth": 3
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
