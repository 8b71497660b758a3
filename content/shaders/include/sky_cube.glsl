// The vertex stage of skies: a cube around the camera, drawn at the far plane, that hands on its direction.
#include "common.glsl"

VARYING vec3 v_direction;

#ifdef VERTEX
void main() {
  v_direction = a_position;
  gl_Position = u_projection * vec4(mat3(u_view) * a_position, 1.0);
  gl_Position.z = gl_Position.w * 0.999999;
}
#endif
