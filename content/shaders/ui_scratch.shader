{
  "names": ["UI/ScrachTicket"],
  "properties": {
    "_Color": [1, 1, 1, 1],
    "_MainTex": "white",
    "_MaskTex": "black",
    "_conerRoundRate": 0,
    "_uvMinMax": [0, 0, 1, 1]
  },
  "queue": 3000,
  "tags": {"RenderType": "Transparent"},
  "passes": [
    {
      "source": "ui_scratch.glsl",
      "blend": ["SrcAlpha", "OneMinusSrcAlpha", "One", "OneMinusSrcAlpha"],
      "depthWrite": false,
      "cull": "Off"
    }
  ]
}
