#include "surface.glsl"

#ifdef FRAGMENT
#include "dissolve.glsl"

uniform sampler2D _BumpMap;
uniform sampler2D _MaskRReflectGSSSBEmssion;  // red reflects, green lets light through skin, blue glows
uniform float _CutOff;
uniform vec4 _RimLight_color;
uniform float _RimLight_power;
uniform float _DissolveBorderIntensity;
uniform vec4 _DissolveBorderColor;
uniform sampler2D _CoverMap;
uniform vec4 _CoverMap_ST;
uniform vec4 _CoverColor;
uniform float _CoverIntensity;
uniform float _CoverSpeed;
uniform vec4 _GrowColor;

// Globals.
uniform vec4 CameraLightColor;  // alpha is its strength
uniform vec4 XSecondLightDir;
uniform vec4 XSecondLightColor;

#ifdef XCHAR_SHADOW_ON
uniform sampler2DShadow _Global_ShadowMap;
uniform vec4 _Global_ShadowMap_TexelSize;
uniform mat4 _Global_ShadowMatrix;
uniform float _ShadowAttention;  // the light left in a shadow
uniform float _ShadowSoftness;
uniform float _ShadowFade;  // how sharply the shadow ends at the rim of its map
#endif

// The close-up shadow of a previewed character.
float PreviewShadow(vec3 normal) {
#ifdef XCHAR_SHADOW_ON
  vec3 at = (_Global_ShadowMatrix * vec4(v_position + normal * 0.01, 1.0)).xyz;
  float light = SampleShadow(_Global_ShadowMap, at * 0.5 + 0.5, _Global_ShadowMap_TexelSize.x * _ShadowSoftness * 0.5);
  float inside = clamp((1.0 - max(abs(at.x), abs(at.y))) * 10.0 * _ShadowFade, 0.0, 1.0);
  return mix(1.0, mix(_ShadowAttention, 1.0, light), inside);
#else
  return 1.0;
#endif
}

vec3 Light(vec3 albedo, vec3 normal, float shadow) {
  vec3 mask = texture(_MaskRReflectGSSSBEmssion, MainUv()).rgb;
  Surface surface = Surface(albedo, v_position, normal, mix(0.25, 0.8, mask.r), mask.r);
  vec3 lit = Shade(surface, shadow, v_lightmapUv);
  float terminator = 1.0 - abs(dot(normal, u_sunDirection.xyz));
  lit += albedo * u_sunColor.rgb * u_objectLighting.x * vec3(0.3, 0.1, 0.06) * terminator * mask.g;
  lit += DirectLight(surface, ToCamera(v_position), CameraLightColor.rgb * CameraLightColor.a * 0.5);
#ifdef XCHAR_SECONDLIT_ON
  lit += DirectLight(surface, XSecondLightDir.xyz, XSecondLightColor.rgb);
#endif
  return lit + albedo * mask.b;
}

// Hit rims, buff covers and glows.
vec3 Overlays(vec3 normal) {
  // Twice the colour, to be as bright as the damage material is in an ordinary hit.
  vec3 glow = 2.0 * _RimLight_color.rgb * Rim(v_position, normal, _RimLight_power);
#ifdef Kyv_CHARACTER_COVER
  vec4 cover = texture(_CoverMap, TransformUv(v_uv, _CoverMap_ST) - vec2(0.0, u_time.x * _CoverSpeed)) * _CoverColor;
  glow += cover.rgb * cover.a * _CoverIntensity * (0.5 + 0.5 * Rim(v_position, normal, 1.0));
#endif
#ifdef Kyv_CHARACTER_GROW
  glow += _GrowColor.rgb * (0.25 + Rim(v_position, normal, 2.0)) * (0.75 + 0.25 * sin(u_time.x * 4.0));
#endif
  return glow;
}

void main() {
  vec4 texel = texture(_MainTex, MainUv());
  vec3 geometric = FacingNormal();
  vec3 normal = ApplyNormalMap(geometric, texture(_BumpMap, MainUv()).rgb, v_position, MainUv());
  float shadow = SunShadow(v_position, geometric) * PreviewShadow(geometric);
  vec3 lit = Light(texel.rgb * v_color.rgb, normal, shadow) + Overlays(normal);

  if (texel.a < _CutOff) discard;
#ifdef Kyv_CHARACTER_DISSOLVE
  float margin = DissolveMargin(v_uv);
  if (margin < 0.0) discard;
  // The border grows in with the first of the dissolve, so that a whole body shows none.
  float width = max(min(_DissolveBorderIntensity, _DissolveIntensity * 4.0), 1e-4);
  lit = mix(lit, _DissolveBorderColor.rgb * 1.5, (1.0 - smoothstep(0.5, 1.0, margin / width)) * step(1e-4, _DissolveIntensity));
#endif

#ifdef ALPHA_BLEND
  o_color = vec4(ApplyFog(lit, v_position), texel.a * v_color.a);
#else
  // The shadow projector reads a silhouette from alpha.
  o_color = vec4(ApplyFog(lit, v_position), 1.0);
#endif
}
#endif
