{
  "names": ["Unlit/Color"],
  "properties": {"_Color": [1, 1, 1, 1]},
  "tags": {"RenderType": "Opaque"},
  "passes": [{"source": "unlit.glsl"}]
}
