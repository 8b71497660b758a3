// The developer panels' windows: vertex colour x texture, over everything.
#include "common.glsl"

uniform sampler2D _MainTex;

VARYING vec4 v_color;
VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
  v_color = a_color;
  v_uv = a_uv;
  gl_Position = ClipPosition(WorldPosition(ObjectToWorld()));
}
#else
void main() { o_color = texture(_MainTex, v_uv) * v_color; }
#endif
