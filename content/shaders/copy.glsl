#include "blit.glsl"

#ifdef FRAGMENT
void main() {
#ifdef FOUR_TAPS
  o_color = 0.25 * (texture(_MainTex, v_uv + u_blitTaps[0].xy) + texture(_MainTex, v_uv + u_blitTaps[1].xy) +
                    texture(_MainTex, v_uv + u_blitTaps[2].xy) + texture(_MainTex, v_uv + u_blitTaps[3].xy));
#else
  o_color = texture(_MainTex, v_uv);
#endif
}
#endif
