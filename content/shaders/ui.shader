{
  "names": ["UI/Default"],
  "properties": {"_Color": [1, 1, 1, 1], "_MainTex": "white"},
  "queue": 3000,
  "tags": {"RenderType": "Transparent"},
  "passes": [
    {
      "source": "ui.glsl",
      "blend": ["SrcAlpha", "OneMinusSrcAlpha", "One", "OneMinusSrcAlpha"],
      "depthWrite": false,
      "cull": "Off"
    }
  ]
}
