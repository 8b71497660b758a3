/*
 * Clips a ray to a box one axis at a time, each axis narrowing the same span, which holds the
 * overlap so far.
 */
#include "engine/physics/internal/sweep.h"

#include <algorithm>

namespace Engine {

std::optional<RaySpan> ClipToBox(const Vector3& origin, const Vector3& direction, float length, const Bounds& box) {
  RaySpan span{0.f, length, {}};
  for (float Vector3::*axis : {&Vector3::x, &Vector3::y, &Vector3::z}) {
    const float offset = box.center.*axis - origin.*axis;
    const float speed = direction.*axis;
    // Parallel to these two faces, where a quotient would be infinite or NaN.
    if (speed == 0.f) {
      if (std::abs(offset) > box.extents.*axis) return std::nullopt;
      continue;
    }
    // Signed like speed, so that enter belongs to the nearer face: offset 5, extent 1 and speed 1
    // give 4 and 6.
    const float reach = std::copysign(box.extents.*axis, speed);
    if (const float enter = (offset - reach) / speed; enter > span.enter) {
      span.enter = enter;
      span.normal = {};
      span.normal.*axis = std::copysign(1.f, -speed);
    }
    span.leave = std::min(span.leave, (offset + reach) / speed);
  }
  return span.enter <= span.leave ? std::optional(span) : std::nullopt;
}

}  // namespace Engine
