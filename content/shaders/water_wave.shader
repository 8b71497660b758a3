{
  "names": ["Water/WaveStep"],
  "properties": {
    "_WaveTex": "black", "_WaveTex_Make": "black", "_WaveOffset": [0, 0, 0, 0],
    "_WaveParam": [0.001953125, 1.8304, -0.998, 0.0419], "_WaveMake": [0, 1, 10.24, 10], "_WaveDecay": 0.995
  },
  "everyPass": {"source": "water_wave.glsl", "depthTest": "Always", "depthWrite": false, "cull": "Off"},
  "passes": [{"defines": ["SHIFT"]}, {}]
}
