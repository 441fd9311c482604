{
 "root": {
  "name": "SimVideo",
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
    "type": "SimVideo",
    "popAni": "POP_UP",
    "autoCache": false,
    "btnSkip": "Body/BtnSkip",
    "countdownText": "Body/Screen/Countdown",
    "progress": "Body/Bar/Fill"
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
       960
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
       {"type": "TranslateText", "stringID": 155}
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
      "name": "Screen",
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
         540,
         400
        ],
        "anchoredPosition": [
         0,
         90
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
        "name": "Play",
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
           50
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
        "name": "Countdown",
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
           200,
           110
          ],
          "anchoredPosition": [
           0,
           80
          ]
         },
         {
          "type": "Text",
          "text": "5",
          "fontSize": 88,
          "color": "#FFFFFF",
          "outlineColor": "#4A2F1A",
          "outlineWidth": 4
         }
        ]
       }
      ]
     },
     {
      "name": "Bar",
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
         520,
         40
        ],
        "anchoredPosition": [
         0,
         300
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
          "fillAmount": 0.0,
          "raycastTarget": false
         }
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
         560,
         80
        ],
        "anchoredPosition": [
         0,
         230
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 30,
        "color": "#6B4A2A"
       },
       {"type": "TranslateText", "stringID": 156}
      ]
     },
     {
      "name": "BtnSkip",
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
          "outlineColor": "#5E574E",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 9}
        ]
       }
      ]
     }
    ]
   }
  ]
 }
}
