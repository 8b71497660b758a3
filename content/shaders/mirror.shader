{
  "names": ["Scene/Mirror"],
  "properties": {"_Color": [1, 1, 1, 1], "_Ref": "black"},
  "tags": {"RenderType": "Opaque"},
  "passes": [{"source": "mirror.glsl"}]
}
