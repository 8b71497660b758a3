{
  "names": ["UI/Default"],
  "properties": {"_Color": [1, 1, 1, 1], "_MainTex": "white", "_conerRoundRate": 0, "_uvMinMax": [0, 0, 1, 1]},
  "queue": 3000,
  "tags": {"RenderType": "Transparent"},
  "passes": [
    {
      "source": "ui.glsl",
      "keywords": ["_GRAYMASK"],
      "blend": ["SrcAlpha", "OneMinusSrcAlpha", "One", "OneMinusSrcAlpha"],
      "depthWrite": false,
      "cull": "Off"
    }
  ]
}
