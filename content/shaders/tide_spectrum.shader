{
  "names": ["TideOcean/SpectrumFragment_L"],
  "properties": {"_Spectrum01": "black", "_Offset": 0.0039, "_InverseGridSizes": [12.4, 40.2, 0, 0], "_T": 0},
  "passes": [{"source": "tide_spectrum.glsl", "depthTest": "Always", "depthWrite": false, "cull": "Off"}]
}
