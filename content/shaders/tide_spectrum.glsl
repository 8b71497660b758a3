// The wave spectrum of the ocean, in the order that the inverse FFT reads it: texel i holds wave number i, or i - N
// above the middle. Pass INITIAL builds the amplitudes at time 0; the other moves them on to time _T and packs height
// and both slopes into two complex numbers, whose transform gives height in r and the slopes in g and b.
#include "blit.glsl"

#ifdef FRAGMENT
const float kGravity = 9.80665;
const float kPi = 3.14159265;

#ifdef INITIAL
uniform float Omega;
uniform float windSpeed;
uniform float waveDirFlow;
uniform float waveAngle;
uniform float waveAmp;
uniform float fftresolution;
uniform vec4 sampleFFTSize;

// Two normal deviates for a texel, the same for every run.
vec2 Gaussian(vec2 cell) {
  vec2 u = fract(sin(vec2(dot(cell, vec2(127.1, 311.7)), dot(cell, vec2(269.5, 183.3)))) * 43758.5453);
  u.x = max(u.x, 1e-6);
  float radius = sqrt(-2.0 * log(u.x));
  return radius * vec2(cos(2.0 * kPi * u.y), sin(2.0 * kPi * u.y));
}

// The amplitude of wave number m, a texel offset from the middle.
vec2 Amplitude(vec2 m) {
  vec2 k = m * sampleFFTSize.x;
  float length2 = dot(k, k);
  if (length2 < 1e-12) return vec2(0.0);
  float angle = radians(waveAngle);
  vec2 wind = vec2(cos(angle), sin(angle));
  float along = dot(k, wind) / sqrt(length2);
  float largest = windSpeed * windSpeed / kGravity;
  float phillips = waveAmp * exp(-1.0 / (length2 * largest * largest)) / (length2 * length2) *
                   pow(abs(along), 2.0 / Omega) * exp(-length2 * 1e-4);
  if (along < 0.0) phillips *= 1.0 - waveDirFlow;
  // Stronger wind, higher waves, also where the tile is too small for the longest of them.
  phillips *= windSpeed * windSpeed / 64.0;
  vec2 cell = mod(m + fftresolution, fftresolution);
  return Gaussian(cell) * sqrt(phillips * 0.5) * 1e-2;
}

void main() {
  vec2 i = floor(v_uv * fftresolution);
  vec2 m = mix(i, i - fftresolution, step(fftresolution * 0.5, i));
  o_color = vec4(Amplitude(m), Amplitude(-m));
}
#else
uniform sampler2D _Spectrum01;
uniform float _Offset;
uniform vec4 _InverseGridSizes;
uniform float _T;

vec2 Times(vec2 a, vec2 b) { return vec2(a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x); }

void main() {
  float size = 0.5 / _Offset;
  vec2 i = floor(v_uv * size);
  vec2 m = mix(i, i - size, step(size * 0.5, i));
  vec2 k = m / size * _InverseGridSizes.y;
  float length1 = length(k);
  float omega = sqrt(kGravity * length1 * (1.0 + length1 * length1 / (370.0 * 370.0)));
  vec4 h0 = texture(_Spectrum01, (i + 0.5) / size);
  vec2 turn = vec2(cos(omega * _T), sin(omega * _T));
  vec2 h = Times(h0.xy, turn) + Times(vec2(h0.z, -h0.w), vec2(turn.x, -turn.y));
  // h + i (i kx h) and i kz h: the first transforms to height + i slope x, the second to slope z.
  vec2 slopeX = vec2(-k.x * h.y, k.x * h.x);
  vec2 slopeZ = vec2(-k.y * h.y, k.y * h.x);
  o_color = vec4(h.x - slopeX.y, h.y + slopeX.x, slopeZ);
}
#endif
#endif
