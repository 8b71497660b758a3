#pragma once

#include "engine/physics/internal/sweep.h"

class btConvexShape;
class btTransform;

namespace Engine {

/// All points within a radius of a turned box. A box has no radius, a sphere no extents, and a capsule extents along
/// one axis.
class Solid {
 public:
  Solid(const Vector3& center, const Quaternion& rotation, const Vector3& extents, float radius)
      : m_center(center), m_rotation(rotation), m_extents(extents), m_radius(radius) {}

  Bounds bounds() const;
  std::optional<Contact> Cast(const Sweep& sweep) const;
  bool Overlaps(const Solid& other) const;
  /// With a shape without margin that was grown by `radius`.
  bool Overlaps(const btConvexShape& shape, const btTransform& pose, float radius) const;

 private:
  std::optional<Contact> CastLocally(const Sweep& sweep) const;
  btTransform pose() const;

  Vector3 m_center;
  Quaternion m_rotation;
  Vector3 m_extents;
  float m_radius;
};

}  // namespace Engine
