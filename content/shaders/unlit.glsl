#include "common.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;

VARYING vec3 v_position;
VARYING vec4 v_color;
VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
  v_position = WorldPosition(ObjectToWorld());
  v_color = _Color * InstanceColor();
#ifdef VERTEX_COLOR
  v_color *= a_color;
#endif
  v_uv = TransformUv(a_uv, _MainTex_ST);
  gl_Position = ClipPosition(v_position);
}
#else
void main() {
  vec3 color = v_color.rgb;
#ifdef TEXTURED
  color *= texture(_MainTex, v_uv).rgb;
#endif
#ifdef BLENDED
  o_color = vec4(ApplyFog(color, v_position), clamp(v_color.a, 0.0, 1.0));
#else
  o_color = vec4(ApplyFog(color, v_position), 1.0);
#endif
}
#endif
