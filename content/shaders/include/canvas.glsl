// What the shaders of canvases share: the vertex stage, and the shape that rounds a graphic's corners.
//
// A canvas vertex carries, beside its texture coordinates, where it lies in its graphic's rectangle (0..1 from the
// bottom left, in the second uv channel). Corners are rounded by that, and not by the texture coordinates, so a sprite
// that is one part of an atlas rounds like a texture of its own.
#include "common.glsl"

// 0 leaves the corners square; 1 rounds them by half the shorter side, which makes a square a circle.
uniform float _conerRoundRate;
// The part of the rectangle that is rounded, as x min, y min, x max, y max in 0..1 of its size. Nothing outside it is
// drawn while rounding is on.
uniform vec4 _uvMinMax;

VARYING vec4 v_color;
VARYING vec2 v_uv;
VARYING vec2 v_rect;

#ifdef VERTEX
void CanvasVertex(vec4 tint) {
  v_color = a_color * tint;
  v_uv = a_uv;
  v_rect = a_uv2;
  gl_Position = ClipPosition(WorldPosition(ObjectToWorld()));
}
#else
// How much of this pixel the rounded shape covers, with a pixel's width of smooth edge.
float RoundedCoverage() {
  if (_conerRoundRate <= 0.0) return 1.0;
  vec2 share = (v_rect - _uvMinMax.xy) / max(_uvMinMax.zw - _uvMinMax.xy, vec2(1e-6));
  // Screen pixels for the whole width and height, from how fast the share changes: right at any scale or rotation.
  vec2 perPixel = vec2(length(vec2(dFdx(share.x), dFdy(share.x))), length(vec2(dFdx(share.y), dFdy(share.y))));
  vec2 halfSize = 0.5 / max(perPixel, vec2(1e-6));
  float radius = clamp(_conerRoundRate, 0.0, 1.0) * min(halfSize.x, halfSize.y);
  vec2 fromCorner = abs(share - 0.5) * 2.0 * halfSize - (halfSize - radius);
  float outside = length(max(fromCorner, 0.0)) + min(max(fromCorner.x, fromCorner.y), 0.0) - radius;
  return clamp(0.5 - outside, 0.0, 1.0);
}

// The grey of a colour, by how bright each channel looks.
float Luminance(vec3 color) { return dot(color, vec3(0.22, 0.707, 0.071)); }

// A pixel that shows nothing must not mark the stencil buffer either: that is what gives a mask its shape.
void DiscardIfEmpty(vec4 color) {
  if (max(color.a, max(color.r, max(color.g, color.b))) < 0.001) discard;
}
#endif
