{
  "base": "unlit_color.shader",
  "names": ["Unlit/ColorBlended"],
  "queue": 3000,
  "tags": {"RenderType": "Transparent"},
  "everyPass": {
    "defines": ["BLENDED"],
    "blend": ["SrcAlpha", "OneMinusSrcAlpha", "One", "OneMinusSrcAlpha"],
    "depthWrite": false
  }
}
