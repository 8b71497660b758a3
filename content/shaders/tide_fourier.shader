{
  "names": ["TideOcean/Fourier_L"],
  "properties": {"_ButterFlyLookUp": "black", "_ReadBuffer0": "black"},
  "everyPass": {"source": "tide_fourier.glsl", "depthTest": "Always", "depthWrite": false, "cull": "Off"},
  "passes": [{}, {"defines": ["VERTICAL"]}]
}
