#pragma once

#include <LinearMath/btVector3.h>

#include <cmath>
#include <optional>

#include "base/math/geometry.h"

namespace Engine {

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x + v.y + v.z); }

/// A sphere that moves along a ray. With a radius of 0 it is the ray.
struct Sweep {
  Ray ray;
  float radius;
  float length;
};

struct Contact {
  float distance;
  Vector3 point;
  Vector3 normal;
};

/// The stretch of a ray that lies in a box.
struct RaySpan {
  float enter;
  float leave;
  /// Of the face through which it enters; zero when it starts inside.
  Vector3 normal;
};

std::optional<RaySpan> ClipToBox(const Vector3& origin, const Vector3& direction, float length, const Bounds& box);

/// Where a sphere that starts clear of a convex shape first touches it. `closest` gives the shape's nearest point.
///
/// Each round moves the sphere up to the plane that supports the shape at that point, which cannot pass the shape and
/// converges like Newton's method. Bullet's own convex casts are off by centimetres over long distances.
template <class F>
std::optional<Contact> SweepToConvex(const Sweep& sweep, F closest) {
  constexpr int kMaxRounds = 32;
  constexpr float kTolerance = 1e-4f;
  Contact contact{0.f, sweep.ray.origin, -sweep.ray.direction};
  for (int round = 0; round < kMaxRounds; ++round) {
    const Vector3 center = sweep.ray.GetPoint(contact.distance);
    contact.point = closest(center);
    const float separation = (center - contact.point).magnitude();
    if (separation > kTolerance) contact.normal = (center - contact.point) / separation;
    const float gap = separation - sweep.radius;
    if (gap <= kTolerance) break;

    const float approach = -Vector3::Dot(contact.normal, sweep.ray.direction);
    if (!(gap <= approach * (sweep.length - contact.distance))) return std::nullopt;
    contact.distance += gap / approach;
  }
  return contact;
}

}  // namespace Engine
