#include "blit.glsl"

// Brightness: 1 leaves the image as it is.
uniform float _bhd;

#ifdef FRAGMENT
void main() {
  vec4 color = texture(_MainTex, v_uv);
  o_color = vec4(color.rgb * _bhd, color.a);
}
#endif
