// The vertex stage of shaders that `Graphics::Blit` draws.
#include "common.glsl"

uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;  // 1 / width, 1 / height, width, height
uniform vec4 u_blitTaps[4];       // the offsets of `Graphics::BlitMultiTap`, in texture space

VARYING vec2 v_uv;

#ifdef VERTEX
void main() {
  v_uv = a_uv;
  gl_Position = ClipPosition(a_position);
}
#endif
