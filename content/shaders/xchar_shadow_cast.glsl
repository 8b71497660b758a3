// The depth of a previewed character, for its own shadow map. The second pass drops the pixels of cut-out hair.
#include "common.glsl"

VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
  v_uv = a_uv;
  gl_Position = ClipPosition(WorldPosition(ObjectToWorld()));
}
#else
#ifdef CUT_OUT
uniform sampler2D _MainTex;  // set globally for each cut-out part
uniform float _ShadowCutOff;
#endif

void main() {
#ifdef CUT_OUT
  if (texture(_MainTex, v_uv).a < _ShadowCutOff) discard;
#endif
  o_color = vec4(1.0);
}
#endif
