{
  "names": ["Skybox/DayNight"],
  "properties": {
    "Ds": [0, 1, 0, 0], "ShadeColorFromSun": [4.6, 4.2, 3.8, 4.6], "ShadeColorFromSky": [2.4, 2.7, 3.1, 4.6],
    "_GroundColor": [0.29, 0.42, 0.58, 1], "_MoonSize": 0.15,
    "_SkyboxColor": [1, 1, 1, 0]
  },
  "queue": 1000,
  "tags": {"RenderType": "Background"},
  "passes": [{"source": "sky_day_night.glsl", "depthWrite": false, "cull": "Off"}]
}
