// A scratch card: the cover in `_MainTex` shows where the record in `_MaskTex` is blank, and what lies beneath shows
// where the record's red is 1. The record spans the graphic's rectangle, whatever part of an atlas the cover is.
#include "canvas.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform sampler2D _MaskTex;

#ifdef VERTEX
void main() { CanvasVertex(_Color); }
#else
void main() {
  o_color = texture(_MainTex, v_uv) * v_color;
  o_color.a *= (1.0 - texture(_MaskTex, v_rect).r) * RoundedCoverage();
  if (o_color.a < 0.001) discard;
}
#endif
