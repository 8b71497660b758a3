// The ripple simulation on a map centred on the object that makes the ripples: r holds the height now, g the height
// one step before. Pass SHIFT moves the map along as the object moves; the other pass takes one step of a damped wave
// equation, presses in what the trail map marks, and fades the waves towards the map's edges.
#include "blit.glsl"

#ifdef FRAGMENT
uniform sampler2D _WaveTex;
uniform sampler2D _WaveTex_Make;
uniform vec4 _WaveOffset;
uniform vec4 _WaveParam;  // 1 / size, weights of the height now, the height before and the four neighbours
uniform vec4 _WaveMake;   // strength, height, 1 / cell size, edge fade
uniform float _WaveDecay;

void main() {
#ifdef SHIFT
  vec2 from = v_uv - _WaveOffset.xy;
  bool inside = all(greaterThanEqual(from, vec2(0.0))) && all(lessThanEqual(from, vec2(1.0)));
  o_color = inside ? texture(_WaveTex, from) : vec4(0.0);
#else
  vec2 texel = vec2(_WaveParam.x, 0.0);
  vec2 state = texture(_WaveTex, v_uv).rg;
  float around = texture(_WaveTex, v_uv + texel.xy).r + texture(_WaveTex, v_uv - texel.xy).r +
                 texture(_WaveTex, v_uv + texel.yx).r + texture(_WaveTex, v_uv - texel.yx).r;
  float next = _WaveParam.y * state.r + _WaveParam.z * state.g + _WaveParam.w * around;
  // Where the object stands the water is pushed down towards the depth it is pressed by.
  next = mix(next, -_WaveMake.y, clamp(texture(_WaveTex_Make, v_uv).r * _WaveMake.x, 0.0, 1.0));
  vec2 toEdge = min(v_uv, 1.0 - v_uv) * _WaveMake.w;
  next *= _WaveDecay * clamp(min(toEdge.x, toEdge.y), 0.0, 1.0);
  o_color = vec4(next, state.r, 0.0, 1.0);
#endif
}
#endif
