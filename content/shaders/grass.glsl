// A blade of grass, lit as the level ground it stands on is, so that it takes the hour's light with the ground rather
// than its own side's.
#include "surface.glsl"

#ifdef FRAGMENT
void main() {
  // Tapering to its tip, darker at its root.
  if (abs(v_uv.x - 0.5) > 0.12 * (1.0 - v_uv.y)) discard;
  const vec3 up = vec3(0.0, 1.0, 0.0);
  Surface surface = Surface(MainColor().rgb * mix(0.45, 1.0, v_uv.y), v_position, up, 0.0, 0.0);
  o_color = vec4(ApplyFog(Shade(surface, SunShadow(v_position, up), v_lightmapUv), v_position), 1.0);
}
#endif
