// Marks, in the trail map, where an object is seen from above.
#include "common.glsl"

#ifdef VERTEX
void main() { gl_Position = ClipPosition(WorldPosition(ObjectToWorld())); }
#else
void main() { o_color = vec4(1.0); }
#endif
