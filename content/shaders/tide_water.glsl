// Water lit by the sun: its slopes come from the ocean's wave map and, with the ripple keyword, from the ripple map
// around the wading object; it mirrors the planar reflection and fades into the fog. FLAT draws calm water.
#include "common.glsl"

VARYING vec3 v_position;

#ifdef VERTEX
void main() {
  v_position = WorldPosition(ObjectToWorld());
  gl_Position = ClipPosition(v_position);
}
#else
uniform sampler2D _Map0;         // height, slope along x, slope along z
uniform float _InvTideScale;     // 1 / half a tile
uniform sampler2D _ReflectionTex;
uniform sampler2D _WaveTex;      // ripple heights
uniform vec4 _WaveCoord;         // the ripple map's corner in x and z, and 1 / its side
uniform vec4 _WorldLightDir;
uniform vec4 _SpecularColor;
uniform vec4 _DeepColor;
uniform vec4 _ShallowColor;
uniform float _WaveScale;
uniform vec4 _ReflectionTint;    // what the water keeps of each colour that it mirrors
uniform float _MirrorMost;       // the largest share of the mirrored picture, at the flattest look
uniform vec4 u_ambientSky;
uniform vec4 u_sunColor;

vec2 Slopes(vec3 position) {
#ifdef FLAT
  return vec2(0.0);
#else
  vec2 slopes = texture(_Map0, position.xz * _InvTideScale * 0.5).gb * _WaveScale;
#ifdef Wm5_WATERWAVE_ON
  vec2 uv = (position.xz - _WaveCoord.xy) * _WaveCoord.zw;
  float texel = 1.0 / 512.0;
  float here = texture(_WaveTex, uv).r;
  vec2 ripple = vec2(texture(_WaveTex, uv + vec2(texel, 0.0)).r - here, texture(_WaveTex, uv + vec2(0.0, texel)).r - here);
  float inside = step(0.0, uv.x) * step(uv.x, 1.0) * step(0.0, uv.y) * step(uv.y, 1.0);
  slopes += ripple * 12.0 * inside;
#endif
  return slopes;
#endif
}

// The light on the water's own colour: the sky's and the sun's, so that the lake dims with the day.
vec3 BodyLight() { return u_ambientSky.rgb + u_sunColor.rgb * max(-_WorldLightDir.y, 0.0); }

void main() {
  vec3 toCamera = SafeNormalize(u_cameraPosition.xyz - v_position);
  // Seen nearly edge-on, waves smaller than a pixel alias into stripes along the near edge, so they flatten there.
  float edgeOn = 1.0 - smoothstep(0.03, 0.2, toCamera.y);
  vec2 slopes = Slopes(v_position) * mix(1.0, 0.25, edgeOn);
  vec3 normal = normalize(vec3(-slopes.x, 1.0, -slopes.y));
  float facing = max(dot(normal, toCamera), 0.0);
  float fresnel = 0.08 + 0.92 * pow(1.0 - facing, 4.0);
  vec2 screen = gl_FragCoord.xy / u_viewport.xy + normal.xz * 0.03 * (1.0 - 0.7 * edgeOn);
  // Seen nearly edge-on, water tints what it mirrors, so that a far bank in it does not read as more bank. From higher
  // up the mirror keeps its colours, and the contrast of what stands in it.
  vec3 reflected = texture(_ReflectionTex, screen).rgb * mix(vec3(1.0), _ReflectionTint.rgb, edgeOn);
  // Deep when looking down into it, lighter towards the horizon, where a darker body would leave only the mirror.
  vec3 body = mix(_ShallowColor.rgb, _DeepColor.rgb, facing) * BodyLight();
  // Never a whole mirror: seen edge-on the lake would vanish into what stands beyond it.
  vec3 color = mix(body, reflected, clamp(fresnel + 0.35, 0.0, _MirrorMost));
  vec3 halfway = SafeNormalize(toCamera - _WorldLightDir.xyz);
  color += _SpecularColor.rgb * pow(max(dot(normal, halfway), 0.0), 200.0) * 1.5;
  o_color = vec4(ApplyFog(color, v_position), 1.0);
}
#endif
