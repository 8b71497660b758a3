{
  "names": ["UI/UiEft"],
  "properties": {
    "_Color": [1, 1, 1, 1],
    "_MainTex": "white",
    "_doColorFix": 0,
    "_fixRed": 0.22,
    "_fixGreen": 0.707,
    "_fixBlue": 0.071,
    "_conerRoundRate": 0,
    "_uvMinMax": [0, 0, 1, 1]
  },
  "queue": 3000,
  "tags": {"RenderType": "Transparent"},
  "passes": [
    {
      "source": "ui_effect.glsl",
      "blend": ["SrcAlpha", "OneMinusSrcAlpha", "One", "OneMinusSrcAlpha"],
      "depthWrite": false,
      "cull": "Off"
    }
  ]
}
