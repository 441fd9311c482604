{
  "root": {
    "name": "PanelToast",
    "layer": 5,
    "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Canvas"},
      {"type": "CanvasScreenAdapter"},
      {"type": "PanelToast", "popAni": "POP_UP", "autoCache": false, "messageText": "Pill/Message", "showSeconds": 1.5}
    ],
    "children": [
      { "name": "Pill", "layer": 5,
        "components": [
          {"type": "RectTransform", "sizeDelta": [420, 96], "anchoredPosition": [0, 120]},
          {"type": "Image", "sprite": "pill", "imageType": "Sliced", "color": "#FFFFFFF0", "raycastTarget": false}
        ],
        "children": [
          { "name": "Message", "layer": 5,
            "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, 0]},
              {"type": "Text", "text": "", "fontSize": 36, "color": "#6B4A2A"}
            ] }
        ] }
    ]
  }
}
