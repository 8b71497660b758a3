{
  "names": ["UI/Immediate"],
  "properties": {"_MainTex": "white"},
  "queue": 4000,
  "tags": {"RenderType": "Transparent"},
  "passes": [
    {
      "source": "immediate.glsl",
      "blend": ["SrcAlpha", "OneMinusSrcAlpha", "One", "OneMinusSrcAlpha"],
      "depthTest": "Always",
      "depthWrite": false,
      "cull": "Off"
    }
  ]
}
