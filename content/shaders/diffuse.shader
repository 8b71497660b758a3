{
  "names": ["Diffuse"],
  "properties": {"_Color": [1, 1, 1, 1], "_MainTex": "white"},
  "tags": {"RenderType": "Opaque"},
  "passes": [
    {"source": "diffuse.glsl", "lit": true, "keywords": ["VERTEX_COLORS"]},
    {"source": "shadow_caster.glsl", "shadowCaster": true}
  ]
}
