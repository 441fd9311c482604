{
  "root": {
    "name": "PanelDemo",
    "layer": 5,
    "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Canvas" },
      { "type": "CanvasScreenAdapter" },
      { "type": "PanelDemo", "popAni": "POP_UP", "autoCache": false,
        "titleText": "Body/Title", "messageText": "Body/Message", "btnOk": "Body/BtnOk",
        "levelInput": "Body/LevelField", "speedSlider": "Body/Slider" }
    ],
    "children": [
      { "name": "Mask", "layer": 5,
        "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          { "type": "Image", "color": "#1A102A99" }
        ] },
      { "name": "Body", "layer": 5,
        "components": [
          { "type": "RectTransform", "sizeDelta": [600, 660], "anchoredPosition": [0, 20] },
          { "type": "Image", "color": "#FFF6E6", "cornerRadius": 40 }
        ],
        "children": [
          { "name": "Header", "layer": 5,
            "components": [
              { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [600, 120], "anchoredPosition": [0, -60] },
              { "type": "Image", "color": "#F2A93B", "cornerRadius": 40, "raycastTarget": false }
            ] },
          { "name": "HeaderBase", "layer": 5,
            "components": [
              { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [600, 50], "anchoredPosition": [0, -95] },
              { "type": "Image", "color": "#F2A93B", "raycastTarget": false }
            ] },
          { "name": "Title", "layer": 5,
            "components": [
              { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [540, 90], "anchoredPosition": [0, -62] },
              { "type": "Text", "text": "演示对话框", "fontSize": 52, "color": "#FFFFFF",
                "outlineColor": "#B0641A", "outlineWidth": 3, "underlayColor": "#00000040" },
              { "type": "TranslateText", "stringID": 1 }
            ] },
          { "name": "Message", "layer": 5,
            "components": [
              { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [540, 110], "anchoredPosition": [0, -185] },
              { "type": "Text", "text": "这是一个弹出的对话框，\n点击按钮关闭。", "fontSize": 34, "color": "#6B4A2A" }
            ] },
          { "name": "LevelField", "layer": 5,
            "components": [
              { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [380, 76], "anchoredPosition": [0, -300] },
              { "type": "Image", "color": "#EFE2CC", "cornerRadius": 18 },
              { "type": "InputField", "textComponent": "Body/LevelField/Text", "placeholder": "Body/LevelField/Placeholder",
                "contentType": "IntegerNumber", "characterLimit": 4 }
            ],
            "children": [
              { "name": "Placeholder", "layer": 5,
                "components": [
                  { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-30, 0] },
                  { "type": "Text", "text": "输入关卡", "fontSize": 32, "color": "#A89474" }
                ] },
              { "name": "Text", "layer": 5,
                "components": [
                  { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-30, 0] },
                  { "type": "Text", "text": "", "fontSize": 36, "color": "#4A3420" }
                ] }
            ] },
          { "name": "Slider", "layer": 5,
            "components": [
              { "type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [420, 44], "anchoredPosition": [0, -400] },
              { "type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.6,
                "fillRect": "Body/Slider/Area/Fill", "handleRect": "Body/Slider/Area/Handle" }
            ],
            "children": [
              { "name": "Area", "layer": 5,
                "components": [
                  { "type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 20] },
                  { "type": "Image", "color": "#E2D0B4", "cornerRadius": 10 }
                ],
                "children": [
                  { "name": "Fill", "layer": 5,
                    "components": [
                      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.6, 1], "sizeDelta": [0, 0] },
                      { "type": "Image", "color": "#F2A93B", "cornerRadius": 10, "raycastTarget": false }
                    ] },
                  { "name": "Handle", "layer": 5,
                    "components": [
                      { "type": "RectTransform", "anchorMin": [0.6, 0.5], "anchorMax": [0.6, 0.5], "sizeDelta": [48, 48] },
                      { "type": "Image", "color": "#FFFFFF", "cornerRadius": 24 }
                    ] }
                ] }
            ] },
          { "name": "BtnOk", "layer": 5,
            "components": [
              { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [320, 104], "anchoredPosition": [0, 100] },
              { "type": "Image", "color": "#3FB56B", "cornerRadius": 52 },
              { "type": "IButton", "sound": true }
            ],
            "children": [
              { "name": "Label", "layer": 5,
                "components": [
                  { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                  { "type": "Text", "text": "确定", "fontSize": 46, "color": "#FFFFFF", "outlineColor": "#1F7A43", "outlineWidth": 3 }
                ] }
            ] }
        ] }
    ]
  }
}
