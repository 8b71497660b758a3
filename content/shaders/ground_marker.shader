{
  "base": "effect_blended.shader",
  "names": ["Effect/GroundMarker"],
  "properties": {"_MainColor": [1, 1, 1, 1], "_Brightness": 1},
  "queue": 2900,
  "everyPass": {"defines": ["GROUND_MARKER"], "depthOffset": [-2, -2]}
}
