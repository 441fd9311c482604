{
 "root": {
  "name": "PanelRateBox",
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
    "type": "PanelRateBox",
    "popAni": "POP_UP",
    "btnSubmit": "Body/BtnSubmit",
    "btnCancel": "Body/BtnCancel"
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
       600,
       620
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
       {"type": "TranslateText", "stringID": 75}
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
         460,
         90
        ],
        "anchoredPosition": [
         0,
         -200
        ]
       }
      ],
      "children": [
       {
        "name": "Star0",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           76,
           76
          ],
          "anchoredPosition": [
           -184,
           0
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
        "name": "Star1",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           76,
           76
          ],
          "anchoredPosition": [
           -92,
           0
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
           76,
           76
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
           76,
           76
          ],
          "anchoredPosition": [
           92,
           0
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
        "name": "Star4",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           76,
           76
          ],
          "anchoredPosition": [
           184,
           0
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
      "name": "Message",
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
         500,
         60
        ],
        "anchoredPosition": [
         0,
         -300
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 36,
        "color": "#6B4A2A"
       },
       {"type": "TranslateText", "stringID": 76}
      ]
     },
     {
      "name": "BtnSubmit",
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
         240,
         104
        ],
        "anchoredPosition": [
         -136,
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
           -30,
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
          "fontSize": 42,
          "color": "#FFFFFF",
          "outlineColor": "#1B5E35",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 77}
        ]
       }
      ]
     },
     {
      "name": "BtnCancel",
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
         240,
         104
        ],
        "anchoredPosition": [
         136,
         96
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
           -30,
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
          "outlineColor": "#5E574E",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 78}
        ]
       }
      ]
     }
    ]
   }
  ]
 }
}
