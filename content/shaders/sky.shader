{
  "names": ["Skybox/Gradient"],
  "properties": {
    "_ZenithColor": [0.27, 0.5, 0.87, 1],
    "_HorizonColor": [0.76, 0.86, 0.95, 1],
    "_GroundColor": [0.5, 0.55, 0.6, 1],
    "_SunSize": 0.03
  },
  "queue": 1000,
  "tags": {"RenderType": "Background"},
  "passes": [{"source": "sky.glsl", "depthWrite": false, "cull": "Off"}]
}
