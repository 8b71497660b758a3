#include "blit.glsl"

// In source texels: how far apart the taps lie.
uniform float _DownSampleValue;

#ifdef FRAGMENT
// Weights of a seven-tap Gaussian, centre first.
const float kWeights[4] = float[4](0.324, 0.232, 0.0855, 0.0205);

vec4 Blur(vec2 direction) {
  vec2 step = direction * _MainTex_TexelSize.xy * _DownSampleValue;
  vec4 sum = texture(_MainTex, v_uv) * kWeights[0];
  for (int i = 1; i < 4; ++i) {
    sum += (texture(_MainTex, v_uv + step * float(i)) + texture(_MainTex, v_uv - step * float(i))) * kWeights[i];
  }
  return sum;
}

void main() {
#if defined(DOWN_SAMPLE)
  vec2 offset = _MainTex_TexelSize.xy * _DownSampleValue * 0.5;
  o_color = 0.25 * (texture(_MainTex, v_uv + offset) + texture(_MainTex, v_uv - offset) +
                    texture(_MainTex, v_uv + vec2(offset.x, -offset.y)) +
                    texture(_MainTex, v_uv + vec2(-offset.x, offset.y)));
#elif defined(VERTICAL)
  o_color = Blur(vec2(0.0, 1.0));
#else
  o_color = Blur(vec2(1.0, 0.0));
#endif
}
#endif
