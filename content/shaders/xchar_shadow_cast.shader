{
  "names": ["Hidden/XRenderPipeline/ShadowCast"],
  "everyPass": {"source": "xchar_shadow_cast.glsl", "cull": "Off"},
  "passes": [{}, {"defines": ["CUT_OUT"]}]
}
