// Canvases: vertex colour x texture x colour, without light or fog.
#include "common.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;

VARYING vec4 v_color;
VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
  v_color = a_color * _Color;
  v_uv = a_uv;
  gl_Position = ClipPosition(WorldPosition(ObjectToWorld()));
}
#else
void main() {
  o_color = texture(_MainTex, v_uv) * v_color;
  // This is what gives a mask its shape in the stencil buffer.
  if (o_color.a < 0.001) discard;
}
#endif
