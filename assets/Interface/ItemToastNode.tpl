{
 "root": {
  "name": "ItemToastNode",
  "layer": 5,
  "components": [
   {
    "type": "RectTransform",
    "sizeDelta": [
     320,
     80
    ]
   },
   {
    "type": "CanvasGroup",
    "blocksRaycasts": false
   },
   {
    "type": "ItemToastNode",
    "goodLayout": "Goods",
    "textLabel": "Text",
    "canvasGroup": "",
    "floatDistance": 100,
    "floatDuration": 1.5,
    "fadeStartTime": 0.8
   }
  ],
  "children": [
   {
    "name": "Goods",
    "layer": 5,
    "components": [
     {
      "type": "RectTransform",
      "sizeDelta": [
       64,
       64
      ],
      "anchoredPosition": [
       -56,
       0
      ]
     }
    ],
    "children": [
     {
      "name": "Gold",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         64,
         64
        ]
       },
       {
        "type": "Image",
        "sprite": "icon_coin",
        "raycastTarget": false
       }
      ],
      "active": false
     },
     {
      "name": "Light",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         64,
         64
        ]
       },
       {
        "type": "Image",
        "sprite": "icon_hint",
        "raycastTarget": false
       }
      ],
      "active": false
     },
     {
      "name": "Bomb",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         64,
         64
        ]
       },
       {
        "type": "Image",
        "sprite": "icon_bomb",
        "raycastTarget": false
       }
      ],
      "active": false
     },
     {
      "name": "Magic",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         64,
         64
        ]
       },
       {
        "type": "Image",
        "sprite": "icon_refresh",
        "raycastTarget": false
       }
      ],
      "active": false
     }
    ]
   },
   {
    "name": "Text",
    "layer": 5,
    "components": [
     {
      "type": "RectTransform",
      "sizeDelta": [
       180,
       80
      ],
      "anchoredPosition": [
       50,
       0
      ]
     },
     {
      "type": "Text",
      "text": "+0",
      "fontSize": 56,
      "color": "#FFFFFF",
      "outlineColor": "#1A3D1A",
      "outlineWidth": 4,
      "alignment": "Left"
     }
    ]
   }
  ]
 }
}
