// Marks, in the trail map, where an object is seen from above, but only where it is under the water's surface: the
// map also covers the shore, and whatever stands there must leave the water alone. Seen from above, a closed object
// shows its top, over the water; its faces are drawn from both sides, so that those under the surface mark instead.
#include "common.glsl"

VARYING vec3 v_position;

#ifdef VERTEX
void main() {
  v_position = WorldPosition(ObjectToWorld());
  gl_Position = ClipPosition(v_position);
}
#else
uniform float _WaterLevel;  // the surface's height in the world

void main() {
  if (v_position.y > _WaterLevel) discard;
  o_color = vec4(1.0);
}
#endif
