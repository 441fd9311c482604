{
  "root": {
    "name": "PanelDemo",
    "layer": 5,
    "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Canvas"},
      {"type": "CanvasScreenAdapter"},
      {"type": "PanelDemo", "popAni": "POP_UP", "autoCache": false, "titleText": "Body/Title", "messageText": "Body/Message", "btnOk": "Body/BtnOk", "levelInput": "Body/LevelField", "speedSlider": "Body/Slider"}
    ],
    "children": [
      { "name": "Mask", "layer": 5,
        "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "color": "#1A102A99"}
        ] },
      { "name": "Body", "layer": 5,
        "components": [
          {"type": "RectTransform", "sizeDelta": [612, 720], "anchoredPosition": [0, 20]},
          {"type": "Image", "sprite": "panel_titled", "imageType": "Sliced"}
        ],
        "children": [
          { "name": "Title", "layer": 5,
            "components": [
              {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [540, 90], "anchoredPosition": [0, -66]},
              {"type": "Text", "text": "", "fontSize": 52, "color": "#FFFFFF", "outlineColor": "#B0641A", "outlineWidth": 3, "underlayColor": "#00000040"}, {"type": "TranslateText", "stringID": 170}
            ] },
          { "name": "Message", "layer": 5,
            "components": [
              {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [540, 110], "anchoredPosition": [0, -190]},
              {"type": "Text", "text": "", "fontSize": 34, "color": "#6B4A2A"}, {"type": "TextFit", "minFontSize": 20.4}
            ] },
          { "name": "Aids", "layer": 5,
            "components": [
              {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [420, 108], "anchoredPosition": [0, -310]}
            ],
            "children": [
              { "name": "Bomb", "layer": 5,
                "components": [
                  {"type": "RectTransform", "sizeDelta": [108, 108], "anchoredPosition": [-136, 0]},
                  {"type": "Image", "sprite": "panel_inset", "imageType": "Sliced", "raycastTarget": false}
                ],
                "children": [
                  { "name": "Icon", "layer": 5,
                    "components": [
                      {"type": "RectTransform", "sizeDelta": [76, 76]},
                      {"type": "Image", "sprite": "icon_bomb", "raycastTarget": false}
                    ] }
                ] },
              { "name": "Hint", "layer": 5,
                "components": [
                  {"type": "RectTransform", "sizeDelta": [108, 108], "anchoredPosition": [0, 0]},
                  {"type": "Image", "sprite": "panel_inset", "imageType": "Sliced", "raycastTarget": false}
                ],
                "children": [
                  { "name": "Icon", "layer": 5,
                    "components": [
                      {"type": "RectTransform", "sizeDelta": [76, 76]},
                      {"type": "Image", "sprite": "icon_hint", "raycastTarget": false}
                    ] }
                ] },
              { "name": "Refresh", "layer": 5,
                "components": [
                  {"type": "RectTransform", "sizeDelta": [108, 108], "anchoredPosition": [136, 0]},
                  {"type": "Image", "sprite": "panel_inset", "imageType": "Sliced", "raycastTarget": false}
                ],
                "children": [
                  { "name": "Icon", "layer": 5,
                    "components": [
                      {"type": "RectTransform", "sizeDelta": [76, 76]},
                      {"type": "Image", "sprite": "icon_refresh", "raycastTarget": false}
                    ] }
                ] }
            ] },
          { "name": "LevelField", "layer": 5,
            "components": [
              {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [380, 80], "anchoredPosition": [0, -425]},
              {"type": "Image", "sprite": "panel_inset", "imageType": "Sliced"},
              {"type": "InputField", "textComponent": "Body/LevelField/Text", "placeholder": "Body/LevelField/Placeholder", "contentType": "IntegerNumber", "characterLimit": 4}
            ],
            "children": [
              { "name": "Placeholder", "layer": 5,
                "components": [
                  {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-30, 0]},
                  {"type": "Text", "text": "", "fontSize": 32, "color": "#A89474"}, {"type": "TranslateText", "stringID": 172}
                ] },
              { "name": "Text", "layer": 5,
                "components": [
                  {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-30, 0]},
                  {"type": "Text", "text": "", "fontSize": 36, "color": "#4A3420"}
                ] }
            ] },
          { "name": "Slider", "layer": 5,
            "components": [
              {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [420, 56], "anchoredPosition": [0, -525]},
              {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.6, "fillRect": "Body/Slider/Area/Fill", "handleRect": "Body/Slider/Area/Handle"}
            ],
            "children": [
              { "name": "Area", "layer": 5,
                "components": [
                  {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 34]},
                  {"type": "Image", "sprite": "bar_track", "imageType": "Sliced"}
                ],
                "children": [
                  { "name": "Fill", "layer": 5,
                    "components": [
                      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.6, 1], "sizeDelta": [-8, -8]},
                      {"type": "Image", "sprite": "bar_fill", "imageType": "Sliced", "raycastTarget": false}
                    ] },
                  { "name": "Handle", "layer": 5,
                    "components": [
                      {"type": "RectTransform", "anchorMin": [0.6, 0.5], "anchorMax": [0.6, 0.5], "sizeDelta": [56, 56]},
                      {"type": "Image", "sprite": "knob"}
                    ] }
                ] }
            ] },
          { "name": "BtnOk", "layer": 5,
            "components": [
              {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [320, 108], "anchoredPosition": [0, 96]},
              {"type": "Image", "sprite": "btn_green", "imageType": "Sliced"},
              {"type": "IButton", "sound": true}
            ],
            "children": [
              { "name": "Icon", "layer": 5,
                "components": [
                  {"type": "RectTransform", "sizeDelta": [56, 56], "anchoredPosition": [-62, 4]},
                  {"type": "Image", "sprite": "icon_tick", "raycastTarget": false}
                ] },
              { "name": "Label", "layer": 5,
                "components": [
                  {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, 0], "anchoredPosition": [26, 4]},
                  {"type": "Text", "text": "", "fontSize": 46, "color": "#FFFFFF", "outlineColor": "#1B5E35", "outlineWidth": 3}, {"type": "TranslateText", "stringID": 1}
                ] }
            ] }
        ] }
    ]
  }
}
