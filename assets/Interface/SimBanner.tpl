{
 "root": {
  "name": "SimBanner",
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
    "type": "SimBanner",
    "popAni": "NONE",
    "autoCache": false
   }
  ],
  "children": [
   {
    "name": "Strip",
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
       -16,
       118
      ],
      "anchoredPosition": [
       0,
       6
      ]
     },
     {
      "type": "Image",
      "sprite": "panel",
      "imageType": "Sliced"
     }
    ],
    "children": [
     {
      "name": "AdTag",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "anchorMin": [
         0,
         0.5
        ],
        "anchorMax": [
         0,
         0.5
        ],
        "sizeDelta": [
         96,
         52
        ],
        "anchoredPosition": [
         78,
         0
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
      "name": "Icon",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "anchorMin": [
         0,
         0.5
        ],
        "anchorMax": [
         0,
         0.5
        ],
        "sizeDelta": [
         64,
         64
        ],
        "anchoredPosition": [
         172,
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
         -240,
         0
        ],
        "anchoredPosition": [
         100,
         0
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 30,
        "color": "#6B4A2A",
        "alignment": "Left"
       },
       {"type": "TranslateText", "stringID": 151}
      ]
     }
    ]
   }
  ]
 }
}
