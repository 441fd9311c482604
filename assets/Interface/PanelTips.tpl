{
 "root": {
  "name": "PanelTips",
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
    "type": "PanelTips",
    "popAni": "NONE",
    "tipsParent": "TipsParent",
    "bgItem": "TipsParent/Item"
   }
  ],
  "children": [
   {
    "name": "TipsParent",
    "layer": 5,
    "components": [
     {
      "type": "RectTransform",
      "sizeDelta": [
       400,
       80
      ],
      "anchoredPosition": [
       0,
       120
      ]
     }
    ],
    "children": [
     {
      "name": "Item",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         400,
         60
        ]
       },
       {
        "type": "Image",
        "color": "#2A1A0CCC",
        "raycastTarget": false,
        "cornerRadius": 24
       },
       {
        "type": "CanvasGroup",
        "blocksRaycasts": false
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
          "fontSize": 32,
          "color": "#FFFFFF"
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
