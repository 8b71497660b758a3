// Canvases: vertex colour x texture x colour, without light or fog. With `_GRAYMASK` the picture is drawn in grey.
#include "canvas.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;

#ifdef VERTEX
void main() { CanvasVertex(_Color); }
#else
void main() {
  o_color = texture(_MainTex, v_uv) * v_color;
#ifdef _GRAYMASK
  o_color.rgb = vec3(Luminance(o_color.rgb));
#endif
  o_color.a *= RoundedCoverage();
  if (o_color.a < 0.001) discard;
}
#endif
