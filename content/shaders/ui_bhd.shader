{
  "names": ["KyvShader/UI/BHD"],
  "properties": {"_MainTex": "white", "_bhd": 1},
  "everyPass": {"source": "ui_bhd.glsl", "depthTest": "Always", "depthWrite": false, "cull": "Off"},
  "passes": [{}]
}
