// The vertex stage that lit surfaces share, and what it hands to the fragment stage.
#include "lighting.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;

VARYING vec3 v_position;
VARYING vec3 v_normal;
VARYING vec4 v_color;
VARYING vec2 v_uv;
VARYING vec2 v_lightmapUv;

#ifdef VERTEX
void main() {
  mat4 toWorld = ObjectToWorld();
  v_position = WorldPosition(toWorld);
  v_normal = WorldNormal(toWorld);
  v_color = _Color * InstanceColor();
#ifdef VERTEX_COLORS
  v_color *= a_color;
#endif
  v_uv = a_uv;
  v_lightmapUv = TransformUv(a_uv2, u_lightmapScaleOffset);
  gl_Position = ClipPosition(v_position);
}
#else
vec2 MainUv() { return TransformUv(v_uv, _MainTex_ST); }
vec4 MainColor() { return texture(_MainTex, MainUv()) * v_color; }
vec3 FacingNormal() { return SafeNormalize(gl_FrontFacing ? v_normal : -v_normal); }
#endif
