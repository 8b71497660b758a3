#include "surface.glsl"

#ifdef FRAGMENT
void main() {
  vec3 normal = FacingNormal();
  Surface surface = Surface(MainColor().rgb, v_position, normal, 0.0, 0.0);
  o_color = vec4(ApplyFog(Shade(surface, SunShadow(v_position, normal), v_lightmapUv), v_position), 1.0);
}
#endif
