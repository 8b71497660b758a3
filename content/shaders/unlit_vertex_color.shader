{
  "base": "unlit_color.shader",
  "names": ["UnLight/VertexColor"],
  "properties": {"_MainTex": "white"},
  "everyPass": {"defines": ["TEXTURED", "VERTEX_COLOR"]}
}
