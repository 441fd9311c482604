{
  "root": {
    "name": "Combo",
    "layer": 5,
    "components": [
      { "type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [420, 200], "anchoredPosition": [0, 284] },
      { "type": "CanvasGroup", "alpha": 0, "interactable": false, "blocksRaycasts": false },
      { "type": "ComboController", "text": "Text", "combosLbl": "CombosLbl",
        "particle3D": ["Burst0", "Burst1", "Burst2"], "particleDepth": 8 }
    ],
    "children": [
      { "name": "Text", "layer": 5,
        "components": [
          { "type": "RectTransform", "sizeDelta": [420, 90], "anchoredPosition": [0, 45] },
          { "type": "Text", "text": "", "fontSize": 64, "color": "#FFFFFF",
            "outlineColor": "#FFAD00", "outlineWidth": 5, "underlayColor": "#FFCC00", "underlayOffset": [3, -5] },
          { "type": "TranslateText", "stringID": 35 }
        ] },
      { "name": "CombosLbl", "layer": 5,
        "components": [
          { "type": "RectTransform", "sizeDelta": [420, 110], "anchoredPosition": [0, -50] },
          { "type": "Text", "text": "", "fontSize": 92, "color": "#FFFFFF",
            "outlineColor": "#FFAD00", "outlineWidth": 6, "underlayColor": "#FFCC00", "underlayOffset": [4, -6] }
        ] },
      { "name": "Burst0",
        "components": [ { "type": "ParticleBurst", "playOnStart": false, "count": 24, "speed": 3.5, "lifetime": 0.7, "size": 0.12,
                          "gravity": -4, "colors": ["#FF3B30", "#FF9500"] } ] },
      { "name": "Burst1",
        "components": [ { "type": "ParticleBurst", "playOnStart": false, "count": 16, "speed": 2.2, "lifetime": 0.6, "size": 0.09,
                          "gravity": -3, "colors": ["#FFFFFF", "#FFCC00"] } ] },
      { "name": "Burst2",
        "components": [ { "type": "ParticleBurst", "playOnStart": false, "count": 12, "speed": 4.5, "lifetime": 0.5, "size": 0.07,
                          "gravity": -6, "colors": ["#FF2D55"] } ] }
    ]
  }
}
