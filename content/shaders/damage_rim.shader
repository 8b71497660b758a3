{
  "names": ["Effect/DamageRim"],
  "properties": {"_Color": [1, 1, 1, 1], "_Power": 2, "_Intensity": 1},
  "queue": 3001,
  "tags": {"RenderType": "Transparent"},
  "passes": [{"source": "damage_rim.glsl", "blend": ["One", "One"], "colorMask": "RGB", "depthTest": "Equal", "depthWrite": false}]
}
