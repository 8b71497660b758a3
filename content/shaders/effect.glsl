// Particles, beams, trails and the like: vertex colour x texture x tint.
#include "common.glsl"

uniform vec4 _TintColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
#ifdef GROUND_MARKER
uniform vec4 _MainColor;
uniform float _Brightness;
#endif

VARYING vec3 v_position;
VARYING vec4 v_color;
VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
  v_position = WorldPosition(ObjectToWorld());
  v_color = a_color * _TintColor * InstanceColor();
#ifdef GROUND_MARKER
  v_color *= vec4(_MainColor.rgb * _Brightness, _MainColor.a);
#endif
  v_uv = TransformUv(a_uv, _MainTex_ST);
  gl_Position = ClipPosition(v_position);
}
#else
void main() {
  vec4 color = texture(_MainTex, v_uv) * v_color;
#ifdef ADDITIVE
  // Added light fades out in fog; mixing in the fog's colour would add that too.
  color.rgb *= 1.0 - FogAmount(v_position);
#else
  color.rgb = ApplyFog(color.rgb, v_position);
#endif
  o_color = vec4(color.rgb, clamp(color.a, 0.0, 1.0));
}
#endif
