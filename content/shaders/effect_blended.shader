{
  "names": ["Effect/AlphaBlended"],
  "properties": {"_TintColor": [1, 1, 1, 1], "_MainTex": "white"},
  "queue": 3000,
  "tags": {"RenderType": "Transparent"},
  "passes": [
    {
      "source": "effect.glsl",
      "blend": ["SrcAlpha", "OneMinusSrcAlpha", "One", "OneMinusSrcAlpha"],
      "depthWrite": false,
      "cull": "Off"
    }
  ]
}
