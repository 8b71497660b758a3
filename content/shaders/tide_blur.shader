{
  "names": ["TideOcean/BlurEffectConeTap"],
  "properties": {"_MainTex": "white"},
  "passes": [{"source": "copy.glsl", "defines": ["FOUR_TAPS"], "depthTest": "Always", "depthWrite": false,
              "cull": "Off"}]
}
