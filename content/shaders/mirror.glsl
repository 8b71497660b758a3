#include "common.glsl"

uniform vec4 _Color;
uniform sampler2D _Ref;  // the scene as the mirror shows it, drawn with the viewer's projection

VARYING vec4 v_clip;

#ifdef VERTEX
void main() {
  v_clip = ClipPosition(WorldPosition(ObjectToWorld()));
  gl_Position = v_clip;
}
#else
void main() {
  vec2 screen = v_clip.xy / v_clip.w * 0.5 + 0.5;
  o_color = vec4(texture(_Ref, screen).rgb * _Color.rgb, 1.0);
}
#endif
