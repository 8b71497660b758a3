{
  "names": ["Hidden/Error"],
  "passes": [{"source": "error.glsl", "cull": "Off"}]
}
