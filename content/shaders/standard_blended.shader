{
  "base": "standard.shader",
  "names": ["AlphaBlend/Standard"],
  "queue": 3000,
  "tags": {"RenderType": "Transparent"},
  "everyPass": {"defines": ["_ALPHABLEND_ON"], "blend": ["SrcAlpha", "OneMinusSrcAlpha", "One", "OneMinusSrcAlpha"]}
}
