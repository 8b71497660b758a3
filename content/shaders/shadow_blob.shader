{
  "names": ["Shadow/Blob"],
  "properties": {"_Color": [0, 0, 0, 0.55], "_MainTex": "white"},
  "queue": 3000,
  "tags": {"RenderType": "Transparent"},
  "passes": [
    {"source": "shadow_blob.glsl", "blend": ["DstColor", "Zero"], "colorMask": "RGB", "depthWrite": false, "depthOffset": [-2, -2]}
  ]
}
