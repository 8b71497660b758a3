#include "surface.glsl"

#ifdef FRAGMENT
uniform float _Cutoff;
uniform float _Glossiness;
uniform float _Metallic;
uniform float _SmoothnessTextureChannel;  // 1: the main texture's alpha scales the smoothness
uniform vec4 _EmissionColor;
uniform sampler2D _EmissionMap;
uniform sampler2D _BumpMap;

void main() {
  vec4 color = MainColor();
#ifdef _ALPHATEST_ON
  if (color.a < _Cutoff) discard;
#endif
  vec3 normal = FacingNormal();
  float shadow = SunShadow(v_position, normal);
#ifdef _NORMALMAP
  normal = ApplyNormalMap(normal, texture(_BumpMap, MainUv()).rgb, v_position, MainUv());
#endif
  float smoothness = _Glossiness * mix(1.0, color.a, _SmoothnessTextureChannel);
  vec3 lit = Shade(Surface(color.rgb, v_position, normal, smoothness, _Metallic), shadow, v_lightmapUv);
#ifdef _EMISSION
  lit += _EmissionColor.rgb * texture(_EmissionMap, MainUv()).rgb;
#endif
  lit = ApplyFog(lit, v_position);

#if defined(_ALPHAPREMULTIPLY_ON)
  o_color = vec4(lit * color.a, color.a);
#elif defined(_ALPHABLEND_ON)
  o_color = vec4(lit, color.a);
#else
  o_color = vec4(lit, 1.0);
#endif
}
#endif
