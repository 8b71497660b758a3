// One butterfly stage of an inverse FFT of two complex numbers a texel, along rows, or along columns when VERTICAL.
// The table's texel for an output place holds the two places to read, the twiddle as a fraction of a turn, and in
// alpha whether the place takes the sum or the difference. Its 8 bits are snapped back to whole texels.
#include "blit.glsl"

#ifdef FRAGMENT
uniform sampler2D _ButterFlyLookUp;
uniform sampler2D _ReadBuffer0;

vec2 Times(vec2 a, vec2 b) { return vec2(a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x); }

void main() {
  ivec2 place = ivec2(gl_FragCoord.xy);
  float size = float(textureSize(_ButterFlyLookUp, 0).x);
#ifdef VERTICAL
  int along = place.y;
#else
  int along = place.x;
#endif
  vec4 entry = texelFetch(_ButterFlyLookUp, ivec2(along, 0), 0);
  ivec2 reads = ivec2(floor(entry.xy * size));
  float turn = floor(entry.z * size + 0.5) / size * 6.28318531;
#ifdef VERTICAL
  vec4 a = texelFetch(_ReadBuffer0, ivec2(place.x, reads.x), 0);
  vec4 b = texelFetch(_ReadBuffer0, ivec2(place.x, reads.y), 0);
#else
  vec4 a = texelFetch(_ReadBuffer0, ivec2(reads.x, place.y), 0);
  vec4 b = texelFetch(_ReadBuffer0, ivec2(reads.y, place.y), 0);
#endif
  vec2 twiddle = vec2(cos(turn), sin(turn));
  vec4 turned = vec4(Times(b.xy, twiddle), Times(b.zw, twiddle));
  o_color = entry.w > 0.5 ? a + turned : a - turned;
}
#endif
