{
  "names": ["Hidden/Copy"],
  "properties": {"_MainTex": "white"},
  "everyPass": {"source": "copy.glsl", "depthTest": "Always", "depthWrite": false, "cull": "Off"},
  "passes": [{}, {"defines": ["FOUR_TAPS"]}]
}
