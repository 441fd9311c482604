{
 "root": {
  "name": "PanelItemTips",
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
    "type": "PanelItemTips",
    "popAni": "NONE",
    "container": "Container",
    "startPosY": 120,
    "verticalSpacing": 80,
    "toastTemplate": "Interface/ItemToastNode.tpl"
   }
  ],
  "children": [
   {
    "name": "Container",
    "layer": 5,
    "components": [
     {
      "type": "RectTransform",
      "sizeDelta": [
       400,
       400
      ],
      "anchoredPosition": [
       0,
       60
      ]
     }
    ]
   }
  ]
 }
}
