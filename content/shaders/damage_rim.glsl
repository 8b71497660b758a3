// Light added along the outline of a body that is drawn already.
#include "surface.glsl"

#ifdef FRAGMENT
uniform float _Power;
uniform float _Intensity;

void main() {
  float glow = Rim(v_position, FacingNormal(), _Power) * _Intensity * (1.0 - FogAmount(v_position));
  o_color = vec4(v_color.rgb * glow, 0.0);
}
#endif
