// Sun, shadows, ambient light, lightmaps and reflections, for passes marked "lit".
#include "common.glsl"

uniform vec4 u_sunDirection;  // toward the sun
uniform vec4 u_sunColor;
uniform vec4 u_ambientSky;
uniform vec4 u_ambientEquator;
uniform vec4 u_ambientGround;
uniform vec4 u_reflectionFactors;  // intensity
uniform vec4 u_objectLighting;     // 1 when the sun lights this layer, 1 when the lightmap has a shadow mask
uniform vec4 u_lightmapScaleOffset;

#ifdef FRAGMENT
uniform vec4 _ShadowColor;  // what is left of the sun in a shadow
// From the time of day and special environments: x the share of baked light taken away, y how far into the night
// the hour is. Both 0 in a scene without them.
uniform vec4 _GlobalLightSetting;

struct Surface {
  vec3 albedo;
  vec3 position;
  vec3 normal;
  float smoothness;
  float metallic;
};

vec3 ToCamera(vec3 position) { return SafeNormalize(u_cameraPosition.xyz - position); }

// 0 where the surface faces the camera, 1 at its outline.
float Rim(vec3 position, vec3 normal, float power) {
  return pow(clamp(1.0 - dot(normal, ToCamera(position)), 1e-4, 1.0), power);
}

vec3 Ambient(vec3 direction) {
  return mix(u_ambientEquator.rgb, direction.y > 0.0 ? u_ambientSky.rgb : u_ambientGround.rgb, abs(direction.y));
}

// Four filtered comparisons, `radius` apart in texture space.
float SampleShadow(sampler2DShadow map, vec3 at, float radius) {
  return 0.25 * (texture(map, at + vec3(-radius, -radius, 0.0)) + texture(map, at + vec3(radius, -radius, 0.0)) +
                 texture(map, at + vec3(-radius, radius, 0.0)) + texture(map, at + vec3(radius, radius, 0.0)));
}

#ifdef SHADOWS
uniform sampler2DShadow u_shadowMap;
uniform mat4 u_shadowMatrix;   // world to clip space
uniform vec4 u_shadowFactors;  // strength, filter radius, normal offset
#endif

// 1 in full sun.
float SunShadow(vec3 position, vec3 normal) {
#ifdef SHADOWS
  vec3 at = (u_shadowMatrix * vec4(position + normal * u_shadowFactors.z, 1.0)).xyz;
  float inside = (1.0 - smoothstep(0.9, 1.0, length(at.xy))) * step(at.z, 1.0);
  return mix(1.0, SampleShadow(u_shadowMap, at * 0.5 + 0.5, u_shadowFactors.y), u_shadowFactors.x * inside);
#else
  return 1.0;
#endif
}

#ifdef REFLECTION_CUBE
uniform samplerCube u_reflectionCube;
#endif

vec3 Reflection(Surface s) {
  vec3 direction = reflect(-ToCamera(s.position), s.normal);
#ifdef REFLECTION_CUBE
  return textureLod(u_reflectionCube, direction, (1.0 - s.smoothness) * 6.0).rgb * u_reflectionFactors.x;
#else
  return Ambient(direction) * u_reflectionFactors.x;
#endif
}

vec3 DirectLight(Surface s, vec3 toLight, vec3 color) {
  float facing = max(dot(s.normal, toLight), 0.0);
  float aligned = max(dot(s.normal, SafeNormalize(toLight + ToCamera(s.position))), 1e-4);
  float highlight = pow(aligned, exp2(2.0 + 7.0 * s.smoothness)) * s.smoothness;
  return color * facing * (s.albedo * (1.0 - 0.5 * s.metallic) + mix(vec3(0.4), s.albedo * 2.0, s.metallic) * highlight);
}

#ifdef LIGHTMAP
uniform sampler2D u_lightmap;
uniform sampler2D u_shadowMask;
#endif

// The whole of the scene's light on a surface. `shadow` is 1 in full sun.
vec3 Shade(Surface s, float shadow, vec2 lightmapUv) {
#ifdef LIGHTMAP
  vec3 indirect = texture(u_lightmap, lightmapUv).rgb * 2.0 * (1.0 - _GlobalLightSetting.x);
  // Without a mask the sun is baked in, and a live shadow can only dim it.
  indirect *= mix(0.6 + 0.4 * shadow, 1.0, u_objectLighting.y);
  shadow = min(shadow, texture(u_shadowMask, lightmapUv).r);
  float sunShare = u_objectLighting.x * u_objectLighting.y;
#else
  vec3 indirect = Ambient(s.normal);
  float sunShare = u_objectLighting.x;
#endif
  // Once the sun is well under the horizon it lights nothing, not even faces turned down towards it.
  vec3 sun = u_sunColor.rgb * sunShare * (1.0 - _GlobalLightSetting.y) * mix(_ShadowColor.rgb, vec3(1.0), shadow);
  vec3 mirrored = Reflection(s) * mix(vec3(0.1 * s.smoothness), s.albedo, s.metallic);
  return s.albedo * indirect * (1.0 - s.metallic) + mirrored + DirectLight(s, u_sunDirection.xyz, sun);
}

// Bends a normal by a tangent-space map. The frame comes from screen derivatives, so meshes need no tangents.
vec3 ApplyNormalMap(vec3 normal, vec3 texel, vec3 position, vec2 uv) {
  vec3 dpx = dFdx(position), dpy = dFdy(position);
  vec2 duvx = dFdx(uv), duvy = dFdy(uv);
  float side = sign(duvx.x * duvy.y - duvx.y * duvy.x);
  vec3 tangent = SafeNormalize(dpx * duvy.y - dpy * duvx.y) * side;
  vec3 bitangent = SafeNormalize(dpy * duvx.x - dpx * duvy.x) * side;
  return SafeNormalize(mat3(tangent, bitangent, normal) * (texel * 2.0 - 1.0));
}
#endif
