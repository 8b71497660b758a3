// Depth alone, less the holes that the surface has.
#include "common.glsl"

#if defined(_ALPHATEST_ON) || defined(_ALPHABLEND_ON) || defined(_ALPHAPREMULTIPLY_ON) || defined(CHARACTER)
#define HAS_HOLES
VARYING vec2 v_uv;
#endif

#ifdef VERTEX
void main() {
#ifdef HAS_HOLES
  v_uv = a_uv;
#endif
  gl_Position = ClipPosition(WorldPosition(ObjectToWorld()));
}
#else
#include "dissolve.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform float _Cutoff;
uniform float _CutOff;

void main() {
#if defined(CHARACTER)
  if (texture(_MainTex, TransformUv(v_uv, _MainTex_ST)).a < _CutOff) discard;
#elif defined(HAS_HOLES)
  if (texture(_MainTex, TransformUv(v_uv, _MainTex_ST)).a * _Color.a < _Cutoff) discard;
#endif
#ifdef Kyv_CHARACTER_DISSOLVE
  if (DissolveMargin(v_uv) < 0.0) discard;
#endif
  o_color = vec4(1.0);
}
#endif
