#include "blit.glsl"

uniform float _Strength;

#ifdef FRAGMENT
void main() {
  vec4 color = texture(_MainTex, v_uv);
  float gray = dot(color.rgb, vec3(0.299, 0.587, 0.114));
  o_color = vec4(mix(color.rgb, vec3(gray), _Strength), color.a);
}
#endif
