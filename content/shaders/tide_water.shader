{
  "names": ["TideOcean/Water"],
  "properties": {
    "_Map0": "black", "_InvTideScale": 0.1, "_ReflectionTex": "black", "_WaveTex": "black",
    "_WaveCoord": [-25, -25, 0.02, 0.02], "_WorldLightDir": [0, -1, 0, 0], "_SpecularColor": [1, 1, 1, 1],
    "_DeepColor": [0.04, 0.16, 0.22, 1], "_ShallowColor": [0.22, 0.42, 0.52, 1], "_WaveScale": 0.6,
    "_ReflectionTint": [0.78, 0.9, 1, 1], "_MirrorMost": 0.72
  },
  "tags": {"RenderType": "Water"},
  "subShaders": [
    {"lod": 300, "passes": [{"source": "tide_water.glsl", "keywords": ["Wm5_WATERWAVE_ON"]}]},
    {"lod": 100, "passes": [{"source": "tide_water.glsl", "defines": ["FLAT"]}]}
  ]
}
