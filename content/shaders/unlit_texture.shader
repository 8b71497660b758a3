{
  "base": "unlit_color.shader",
  "names": ["Unlit/Texture"],
  "properties": {"_MainTex": "white"},
  "everyPass": {"defines": ["TEXTURED"]}
}
