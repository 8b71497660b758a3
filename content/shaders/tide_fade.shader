{
  "names": ["TideOcean/Fade"],
  "properties": {"_MainTex": "white", "_FadeEdge": 0.1},
  "everyPass": {"source": "tide_fade.glsl", "depthTest": "Always", "depthWrite": false, "cull": "Off"},
  "passes": [{}]
}
