/*
 * Answers bounds, sweep and overlap queries for a turned box grown by a radius. Each query works
 * on the sharp core box and accounts for the radius separately, so boxes, spheres and capsules
 * share the same code.
 */
#include "engine/physics/internal/solid.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace Engine {

namespace {

btBoxShape SharpBox(const Vector3& extents) {
  btBoxShape box(ToBullet(extents));
  // Distances must run from the box's own faces, as the radius is added by the caller.
  box.setMargin(0.f);
  return box;
}

}  // namespace

Bounds Solid::bounds() const {
  Bounds bounds = Bounds({}, m_extents * 2.f).Transformed(Matrix4x4::TRS(m_center, m_rotation, Vector3::one));
  bounds.Expand(2.f * m_radius);
  return bounds;
}

std::optional<Contact> Solid::Cast(const Sweep& sweep) const {
  const Quaternion unturn = Quaternion::Inverse(m_rotation);
  const Ray ray(unturn * (sweep.ray.origin - m_center), unturn * sweep.ray.direction);
  // Growing the sweep by this radius leaves only the core to hit. Turning keeps lengths, so the
  // distance holds in the world too.
  const std::optional<Contact> local = CastLocally({ray, sweep.radius + m_radius, sweep.length});
  if (!local) return std::nullopt;
  // The hit lies on the core, so it is moved out to the real surface.
  const Vector3 surface = local->point + local->normal * m_radius;
  return Contact{local->distance, m_center + m_rotation * surface, m_rotation * local->normal};
}

std::optional<Contact> Solid::CastLocally(const Sweep& sweep) const {
  const Bounds core({}, m_extents * 2.f);
  // A sweep that starts touching or inside the solid does not hit it.
  if (core.SqrDistance(sweep.ray.origin) <= sweep.radius * sweep.radius) return std::nullopt;
  if (sweep.radius > 0.f) return SweepToConvex(sweep, [&](const Vector3& point) { return core.ClosestPoint(point); });

  const std::optional<RaySpan> span = ClipToBox(sweep.ray.origin, sweep.ray.direction, sweep.length, core);
  if (!span) return std::nullopt;
  return Contact{span->enter, core.ClosestPoint(sweep.ray.GetPoint(span->enter)), span->normal};
}

bool Solid::Overlaps(const Solid& other) const {
  return Overlaps(SharpBox(other.m_extents), other.pose(), other.m_radius);
}

bool Solid::Overlaps(const btConvexShape& shape, const btTransform& shapePose, float radius) const {
  const btBoxShape core = SharpBox(m_extents);
  btGjkEpaSolver2::sResults results;
  const bool coresAreApart = btGjkEpaSolver2::Distance(&core, pose(), &shape, shapePose, {1.f, 0.f, 0.f}, results);
  // Cores 0.8 apart with radii of 0.5 each overlap, since 0.8 is within 1. Just touching counts.
  return !coresAreApart || results.distance <= m_radius + radius;
}

btTransform Solid::pose() const {
  return btTransform(btQuaternion(m_rotation.x, m_rotation.y, m_rotation.z, m_rotation.w), ToBullet(m_center));
}

}  // namespace Engine
