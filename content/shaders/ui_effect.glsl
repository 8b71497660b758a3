// Canvases with a colour fix: while `_doColorFix` is on, each pixel becomes the grey that weighs its red, green and
// blue by `_fixRed`, `_fixGreen` and `_fixBlue`. Weights that sum to about 1 give a plain grey; larger ones brighten
// toward white, which is how a highlight is drawn.
#include "canvas.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _doColorFix;
uniform float _fixRed;
uniform float _fixGreen;
uniform float _fixBlue;

#ifdef VERTEX
void main() { CanvasVertex(_Color); }
#else
void main() {
  o_color = texture(_MainTex, v_uv) * v_color;
  if (_doColorFix > 0.5) o_color.rgb = vec3(min(dot(o_color.rgb, vec3(_fixRed, _fixGreen, _fixBlue)), 1.0));
  o_color.a *= RoundedCoverage();
  if (o_color.a < 0.001) discard;
}
#endif
