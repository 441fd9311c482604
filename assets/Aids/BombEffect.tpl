{
  "root": {
    "name": "BombEffect",
    "components": [
      { "type": "ParticleBurst", "playOnStart": false, "count": 64, "speed": 8, "lifetime": 1.0, "size": 0.4,
        "gravity": -6, "colors": ["#FFD60A", "#FF9F0A", "#FF453A", "#FFFFFF"] }
    ],
    "children": [
      { "name": "Smoke",
        "components": [ { "type": "ParticleBurst", "playOnStart": false, "count": 18, "speed": 2.5, "lifetime": 1.4, "size": 0.55,
                          "gravity": 1.5, "colors": ["#5A5A5ACC", "#8E8E93AA"] } ] }
    ]
  }
}
