// Canvases that show what a camera rendered into a texture. Such a texture holds colours that were already multiplied
// by their alpha when they were blended over its clear background, so they are added as they are, not weighed again.
#include "canvas.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;

#ifdef VERTEX
void main() { CanvasVertex(_Color); }
#else
void main() {
  vec4 texel = texture(_MainTex, v_uv);
  o_color = vec4(texel.rgb * v_color.rgb, texel.a) * (v_color.a * RoundedCoverage());
  DiscardIfEmpty(o_color);
}
#endif
