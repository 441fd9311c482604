{
 "root": {
  "name": "PanelDefeat",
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
    "landscapeHeight": 860,
    "landscape": [
     {"path": "Body", "anchoredPosition": [0, 40]}
    ]
   },
   {
    "type": "PanelDefeat",
    "popAni": "POP_UP",
    "addMoveText": "Body/Moves/AddMoveText",
    "btnRevive": "Body/BtnRevive",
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
       700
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
       {"type": "TranslateText", "stringID": 50}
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
         360,
         120
        ],
        "anchoredPosition": [
         0,
         -230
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
        "name": "AddMoveText",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           340,
           100
          ]
         },
         {
          "type": "Text",
          "text": "",
          "fontSize": 60,
          "color": "#FFFFFF",
          "outlineColor": "#C9761C",
          "outlineWidth": 4
         },
         {"type": "TextFit", "minFontSize": 36}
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
         540,
         60
        ],
        "anchoredPosition": [
         0,
         -350
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 34,
        "color": "#6B4A2A"
       },
       {"type": "TranslateText", "stringID": 52}
      ]
     },
     {
      "name": "BtnRevive",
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
         230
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
          "fontSize": 46,
          "color": "#FFFFFF",
          "outlineColor": "#A85A14",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 53}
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
          "fontSize": 46,
          "color": "#FFFFFF",
          "outlineColor": "#5E574E",
          "outlineWidth": 3
         },
         {"type": "TranslateText", "stringID": 54}
        ]
       }
      ]
     }
    ]
   }
  ]
 }
}
