{
  "base": "unlit_color.shader",
  "names": ["Scene/Grass"],
  "properties": {"_MainTex": "white"},
  "everyPass": {"defines": ["BLADE"], "cull": "Off"}
}
