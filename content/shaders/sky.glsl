// A gradient from ground through horizon to zenith, with the sun's disc. Drawn on a cube around the camera.
#include "lighting.glsl"
#include "sky_cube.glsl"

#ifdef FRAGMENT
uniform vec4 _ZenithColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform float _SunSize;

void main() {
  vec3 direction = normalize(v_direction);
  vec3 color = mix(_HorizonColor.rgb, _ZenithColor.rgb, 1.0 - pow(1.0 - clamp(direction.y, 0.0, 0.999), 3.0));
  float fromSun = distance(direction, u_sunDirection.xyz) / max(_SunSize, 1e-5);
  color += u_sunColor.rgb * (1.0 - smoothstep(0.8, 1.0, fromSun) + 0.35 * exp(-fromSun * 0.2));
  o_color = vec4(mix(color, _GroundColor.rgb, smoothstep(0.0, 0.2, -direction.y)), 1.0);
}
#endif
