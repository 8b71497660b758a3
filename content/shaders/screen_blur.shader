{
  "names": ["KyvShader/Screen/Blur"],
  "properties": {"_MainTex": "white", "_DownSampleValue": 1},
  "everyPass": {"source": "screen_blur.glsl", "depthTest": "Always", "depthWrite": false, "cull": "Off"},
  "passes": [{"defines": ["DOWN_SAMPLE"]}, {"defines": ["VERTICAL"]}, {"defines": ["HORIZONTAL"]}]
}
