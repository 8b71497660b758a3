#include "common.glsl"

#ifdef VERTEX
void main() { gl_Position = ClipPosition(WorldPosition(ObjectToWorld())); }
#else
void main() { o_color = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
