{
 "root": {
  "name": "PanelHard",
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
    "type": "PanelHard",
    "popAni": "NONE",
    "itemRectTransform": "Banner",
    "stayTime": 1,
    "popInTime": 0.6,
    "popOutTime": 0.6
   }
  ],
  "children": [
   {
    "name": "Banner",
    "layer": 5,
    "components": [
     {
      "type": "RectTransform",
      "sizeDelta": [
       560,
       150
      ],
      "anchoredPosition": [
       0,
       240
      ]
     },
     {
      "type": "Image",
      "sprite": "banner_hard",
      "raycastTarget": false
     },
     {
      "type": "CanvasGroup",
      "alpha": 0,
      "blocksRaycasts": false
     }
    ],
    "children": [
     {
      "name": "Text",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         440,
         90
        ],
        "anchoredPosition": [
         0,
         6
        ]
       },
       {
        "type": "Text",
        "text": "",
        "fontSize": 60,
        "color": "#FFFFFF",
        "outlineColor": "#7E1F16",
        "outlineWidth": 4
       },
       {"type": "TranslateText", "stringID": 70}
      ]
     }
    ]
   }
  ]
 }
}
