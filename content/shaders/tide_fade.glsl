// Fades an image out towards its edges, so that a reflection does not end in a hard line.
#include "blit.glsl"

#ifdef FRAGMENT
uniform float _FadeEdge;

void main() {
  vec2 toEdge = min(v_uv, 1.0 - v_uv) / max(_FadeEdge, 1e-4);
  vec4 color = texture(_MainTex, v_uv);
  o_color = vec4(color.rgb, color.a * clamp(min(toEdge.x, toEdge.y), 0.0, 1.0));
}
#endif
