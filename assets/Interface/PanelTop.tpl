{
 "root": {
  "name": "PanelTop",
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
    "type": "PanelTop",
    "goldPanel": "GoldPanel",
    "coinText": "GoldPanel/Pill/Num",
    "btnGold": "GoldPanel/Pill",
    "coinIcon": "GoldPanel/Pill/Coin"
   }
  ],
  "children": [
   {
    "name": "GoldPanel",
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
       300,
       90
      ],
      "anchoredPosition": [
       0,
       -52
      ]
     }
    ],
    "active": false,
    "children": [
     {
      "name": "Pill",
      "layer": 5,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         240,
         72
        ],
        "anchoredPosition": [
         170,
         0
        ]
       },
       {
        "type": "Image",
        "sprite": "pill",
        "imageType": "Sliced"
       },
       {
        "type": "IButton",
        "sound": true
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
           72,
           72
          ],
          "anchoredPosition": [
           -110,
           2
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
        "name": "Num",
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
           -100,
           0
          ],
          "anchoredPosition": [
           4,
           2
          ]
         },
         {
          "type": "Text",
          "text": "0",
          "fontSize": 40,
          "color": "#FFFFFF",
          "outlineColor": "#4A2F1A",
          "outlineWidth": 3
         }
        ]
       },
       {
        "name": "Plus",
        "layer": 5,
        "components": [
         {
          "type": "RectTransform",
          "sizeDelta": [
           52,
           52
          ],
          "anchoredPosition": [
           110,
           0
          ]
         },
         {
          "type": "Image",
          "sprite": "icon_plus",
          "raycastTarget": false
         }
        ]
       }
      ]
     }
    ]
   },
   {
    "name": "CoinFly",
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
      "type": "CoinFlyEffect",
      "mCoinTemplate": "CoinFly/Coin",
      "mCoinTarget": "GoldPanel/Pill/Coin"
     }
    ],
    "children": [
     {
      "name": "Coin",
      "layer": 5,
      "active": false,
      "components": [
       {
        "type": "RectTransform",
        "sizeDelta": [
         56,
         56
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
   }
  ]
 }
}
