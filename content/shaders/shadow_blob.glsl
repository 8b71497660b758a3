// Darkens the ground toward _Color, by the alpha of the texture.
#include "common.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;

VARYING float v_strength;
VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
  vec3 position = WorldPosition(ObjectToWorld());
  v_strength = a_color.a * _Color.a * (1.0 - FogAmount(position));
  v_uv = a_uv;
  gl_Position = ClipPosition(position);
}
#else
void main() { o_color = vec4(mix(vec3(1.0), _Color.rgb, texture(_MainTex, v_uv).a * v_strength), 1.0); }
#endif
