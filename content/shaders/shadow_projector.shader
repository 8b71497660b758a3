{
  "names": ["Shadow/Projector"],
  "properties": {"_ShadowTex": "clear", "_shadowfactor": 0.5, "_FadeDepth": 0.6},
  "queue": 3000,
  "tags": {"RenderType": "Transparent"},
  "passes": [
    {"source": "shadow_projector.glsl", "blend": ["DstColor", "Zero"], "colorMask": "RGB", "depthWrite": false, "depthOffset": [-1, -1]}
  ]
}
