// Throws the alpha of _ShadowTex on whatever a projector redraws.
#include "common.glsl"

uniform mat4 _ProjectorMatrix;  // from the world to the projector's clip space
uniform sampler2D _ShadowTex;
uniform vec4 _ShadowTex_TexelSize;
uniform float _shadowfactor;
// A caster near the far plane throws its shadow behind it. This is the share of the box's depth over which that fades.
uniform float _FadeDepth;

VARYING vec3 v_position;
VARYING vec4 v_projected;

#ifdef VERTEX
void main() {
  v_position = WorldPosition(ObjectToWorld());
  v_projected = _ProjectorMatrix * vec4(v_position, 1.0);
  gl_Position = ClipPosition(v_position);
}
#else
float Silhouette(vec2 uv) {
  vec2 d = _ShadowTex_TexelSize.xy;
  return 0.25 * (textureLod(_ShadowTex, uv + d, 0.0).a + textureLod(_ShadowTex, uv - d, 0.0).a +
                 textureLod(_ShadowTex, uv + vec2(d.x, -d.y), 0.0).a + textureLod(_ShadowTex, uv + vec2(-d.x, d.y), 0.0).a);
}

void main() {
  vec3 at = v_projected.xyz / v_projected.w;
  float reach = 1.0 - smoothstep(0.5, 1.0, (at.z - 1.0) / max(2.0 * _FadeDepth, 1e-4));
  if (v_projected.w <= 0.0 || max(abs(at.x), abs(at.y)) > 1.0 || at.z < -1.0 || reach <= 0.0) discard;
  float shade = _shadowfactor * Silhouette(at.xy * 0.5 + 0.5) * reach * (1.0 - FogAmount(v_position));
  o_color = vec4(vec3(1.0 - shade), 1.0);
}
#endif
