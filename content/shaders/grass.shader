{
  "names": ["Scene/Grass"],
  "properties": {"_Color": [1, 1, 1, 1], "_MainTex": "white"},
  "tags": {"RenderType": "Opaque"},
  "passes": [{"source": "grass.glsl", "lit": true, "cull": "Off"}]
}
