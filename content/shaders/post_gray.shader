{
  "names": ["Hidden/PostGraysEffect"],
  "properties": {"_MainTex": "white", "_Strength": 0},
  "everyPass": {"source": "post_gray.glsl", "depthTest": "Always", "depthWrite": false, "cull": "Off"},
  "passes": [{}]
}
