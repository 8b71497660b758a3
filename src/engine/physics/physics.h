#pragma once

#include <limits>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

namespace Engine {

struct RaycastHit {
  Ref<Collider> collider;
  /// On the collider's surface.
  Vector3 point;
  Vector3 normal;
  /// How far the ray, or the sphere's centre, went.
  float distance = 0.f;
};

/// Queries against the colliders on the layers of a mask, triggers included, as they stand at the moment of the call.
/// A collider that the ray or sphere starts in is not hit. A mesh is hit only from the front of its triangles, and a
/// sphere meets only those whose planes it starts wholly in front of: one that starts on a part of a mesh still meets
/// the others. A ray without a direction hits nothing.
class Physics {
 public:
  Physics() = delete;

  static constexpr float Unlimited = std::numeric_limits<float>::infinity();

  /// The nearest hit.
  static bool Raycast(const Ray& ray, OUT RaycastHit& hit, float maxDistance = Unlimited,
                      int layerMask = Layers::EveryMask);
  static bool SphereCast(const Ray& ray, float radius, OUT RaycastHit& hit, float maxDistance = Unlimited,
                         int layerMask = Layers::EveryMask);

  /// One hit a collider, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Unlimited,
                                            int layerMask = Layers::EveryMask);
  static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Unlimited,
                                               int layerMask = Layers::EveryMask);
};

}  // namespace Engine
