{
 "root": {
  "name": "PanelConfirm",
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
    "type": "PanelConfirm",
    "popAni": "POP_UP",
    "btnConfirm": "Body/BtnConfirm",
    "btnCancel": "Body/BtnCancel",
    "btnClose": "Body/BtnClose",
    "loadingMask": "LoadingMask",
    "title": "Body/Title",
    "message": "Body/Message"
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
       600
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
       {"type": "TranslateText", "stringID": 6}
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
         520,
         120
        ],
        "anchoredPosition": [
         0,
         -230
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 34,
        "color": "#6B4A2A"
       },
       {"type": "TranslateText", "stringID": 60}
      ]
     },
     {
      "name": "BtnConfirm",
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
          "fontSize": 44,
          "color": "#FFFFFF",
          "outlineColor": "#7E1F16",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 1}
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
          "fontSize": 44,
          "color": "#FFFFFF",
          "outlineColor": "#5E574E",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 2}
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
   },
   {
    "name": "LoadingMask",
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
    ],
    "active": false,
    "children": [
     {
      "name": "Text",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         400,
         80
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 44,
        "color": "#FFFFFF"
       },
       {"type": "TranslateText", "stringID": 61}
      ]
     }
    ]
   }
  ]
 }
}
