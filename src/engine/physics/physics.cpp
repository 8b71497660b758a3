/*
 * Answers ray and sphere casts through one loop, ForEachHit, a ray being a sphere of radius 0. The
 * loop checks the input, asks PhysicsWorld for candidates along the sweep, drops those off the
 * mask and casts against the rest. A callback takes each hit and returns how far the sweep still
 * needs to look, which is where the nearest-hit and all-hits queries differ.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/physics_world.h"
#include "engine/scene/node.h"

namespace Engine {

namespace {

/// Stands in for no limit, so that the sums stay finite.
constexpr float kLongestSweep = 1e7f;

/// Calls `found` with the hit of each collider. It gives the distance beyond which hits are of no more interest.
template <class F>
void ForEachHit(const Ray& ray, float radius, float maxDistance, int layerMask, F found) {
  Sweep sweep{Ray(ray.origin, ray.direction), std::max(radius, 0.f), std::min(maxDistance, kLongestSweep)};
  // The negated comparison turns away a NaN direction along with a zero one; the length below is
  // tested the same way.
  if (!IsFinite(sweep.ray.origin) || !(sweep.ray.direction.sqrMagnitude() > 0.f)) return;
  if (!std::isfinite(sweep.radius) || !(sweep.length > 0.f)) return;

  for (const CollisionProxy* proxy : PhysicsWorld::Instance().FindAlong(sweep)) {
    if (!Layers::Contains(layerMask, proxy->collider.node().layer())) continue;
    const std::optional<Contact> contact = proxy->shape.Cast(sweep);
    if (!contact) continue;
    sweep.length =
        std::min(sweep.length, found({&proxy->collider, contact->point, contact->normal, contact->distance}));
  }
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return SphereCast(ray, 0.f, hit, maxDistance, layerMask);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask) {
  hit = {};
  // Takes each hit without comparing, since the sweep was already cut to the last one: a hit at 8
  // leaves a length of 8, then a hit at 5 leaves 5. This relies on Cast to report nothing beyond
  // sweep.length.
  ForEachHit(ray, radius, maxDistance, layerMask,
             [&](RaycastHit nearer) { return (hit = std::move(nearer)).distance; });
  return hit.collider != nullptr;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  return SphereCastAll(ray, 0.f, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  ForEachHit(ray, radius, maxDistance, layerMask, [&](RaycastHit hit) {
    hits.push_back(std::move(hit));
    return Unlimited;
  });
  // Stable, so hits at equal distances keep the order in which they were found.
  std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
  return hits;
}

}  // namespace Engine
