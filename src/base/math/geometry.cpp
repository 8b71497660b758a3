/*
 * Intersection tests for rectangles, boxes, rays and planes, and the extraction of view planes
 * from a matrix. Points are tested as boxes without size, so they share the rules of the box test.
 */
#include "base/math/geometry.h"

#include <algorithm>

namespace Engine {

Rect Rect::Intersection(const Rect& other) const {
  const Vector2 low = Vector2::Max(min(), other.min());
  const Vector2 high = Vector2::Min(max(), other.max());
  // Without overlap `high - low` is negative on some axis; raising it to 0 avoids a negative size.
  return {low, Vector2::Max(high - low, Vector2::zero)};
}

bool Bounds::Contains(const Vector3& point) const { return Intersects(Bounds(point, Vector3::zero)); }

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 gap = Vector3::Abs(other.center - center) - (extents + other.extents);
  return gap.x <= 0.f && gap.y <= 0.f && gap.z <= 0.f;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  distance = 0.f;
  float enter = -Math::Infinity;
  float leave = Math::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    const float toCenter = center[axis] - ray.origin[axis];
    const float speed = ray.direction[axis];
    // Along this axis the ray never moves, so it is either between the two faces throughout or
    // misses. Dividing by 0 is avoided too.
    if (speed == 0.f) {
      if (std::abs(toCenter) > extents[axis]) return false;
      continue;
    }
    const float halfSpan = std::abs(extents[axis] / speed);
    // The ray is inside the box while it is between the faces on all axes: after the latest entry
    // and before the earliest exit. A centre 5 ahead with extent 1 and speed 1 gives 4 and 6.
    enter = std::max(enter, toCenter / speed - halfSpan);
    leave = std::min(leave, toCenter / speed + halfSpan);
  }
  if (enter > leave || leave < 0.f) return false;
  distance = enter;
  return true;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float approach = Vector3::Dot(ray.direction, normal);
  enter = std::abs(approach) < 1e-7f ? 0.f : -GetDistanceToPoint(ray.origin) / approach;
  return enter > 0.f;
}

Frustum::Frustum(const Matrix4x4& worldToClip) {
  const Vector4 w = worldToClip.GetRow(3);
  for (int i = 0; i < 6; ++i) {
    const Vector4 row = worldToClip.GetRow(i / 2);
    // A point is visible when -w <= x, y, z <= w in clip space, so each row gives two planes: w +
    // row >= 0 and w - row >= 0.
    const Vector4 equation = i % 2 == 0 ? w + row : w - row;
    // Not `normalized`: the far plane's equation is tiny, yet meaningful. A plane of length 0 rejects nothing.
    const float length = Vector3(equation).magnitude();
    if (!(length > 0.f)) continue;
    planes[i].normal = Vector3(equation) / length;
    planes[i].distance = equation.w / length;
  }
}

}  // namespace Engine
