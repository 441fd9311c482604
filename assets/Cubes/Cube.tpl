{
  "materials": {
    "Orange":      { "color": "#E69F00", "accent": "#2A2118" },
    "SkyBlue":     { "color": "#56B4E9", "accent": "#13283A" },
    "BluishGreen": { "color": "#009E73", "accent": "#F4FFF9" },
    "Yellow":      { "color": "#F0E442", "accent": "#3A3510" },
    "Blue":        { "color": "#0072B2", "accent": "#F2F8FF" },
    "Vermillion":  { "color": "#D55E00", "accent": "#FFF4EC" },
    "Purple":      { "color": "#CC79A7", "accent": "#2E1424" },
    "Slate":       { "color": "#5D6D7E", "accent": "#F5F7FA" },
    "Sand":        { "color": "#D9C8A9", "accent": "#3B3328" },
    "Teal":        { "color": "#44AA99", "accent": "#0F2A26" },
    "RedMtl":      { "color": "#FF2A3D", "accent": "#FFFFFF", "emission": 0.45 }
  },
  "root": {
    "name": "Cube",
    "layer": 8,
    "components": [
      { "type": "Cube", "IsProps": false,
        "ColorMaterials": ["Orange", "SkyBlue", "BluishGreen", "Yellow", "Blue", "Vermillion", "Purple", "Slate", "Sand", "Teal"],
        "RedMtl": "RedMtl" },
      { "type": "BoxCollider", "size": [1, 1, 1] }
    ],
    "children": [
      { "name": "Arrow", "layer": 8,
        "components": [ { "type": "MeshRenderer", "mesh": "ArrowCube", "material": "Orange", "boundsSize": [1, 1, 1] } ] },
      { "name": "Trail", "active": false,
        "components": [ { "type": "TrailRenderer", "time": 0.2, "width": 0.3, "color": "#FFFFFFB0" } ] }
    ]
  }
}
