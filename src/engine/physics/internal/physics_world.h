#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <span>

#include "engine/physics/collider.h"
#include "engine/physics/internal/collision_shape.h"

namespace Engine {

/// A collider's entry in the world.
struct CollisionProxy {
  Collider& collider;
  size_t index;
  CollisionShape shape;
  btDbvtNode* leaf = nullptr;  ///< none for a shape without bounds
  bool isStale = false;

  /// Whether the node had a trigger listener when its newest component was the one with this id.
  bool isHeard = false;
  int64_t newestComponentId = 0;
};

/// All colliders that are switched on, in a tree of boxes. One that moves is only noted, and is put in its new place
/// before the next search; one that leaves is taken out of the tree then too, with all that left since, in the order
/// that they left, so that the tree comes out as it would have had each gone at once.
class PhysicsWorld {
 public:
  /// Valid until the next search or change.
  using Found = std::span<CollisionProxy* const>;

  static PhysicsWorld& Instance();

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void MarkStale(CollisionProxy& proxy);

  /// Those whose boxes the sweep touches, or the box of `proxy` does.
  Found FindAlong(const Sweep& sweep);
  Found FindAround(const CollisionProxy& proxy);
  Found all() const { return m_proxies; }

  /// Upkeep, once a frame.
  void Tidy();

 private:
  /// Takes out the leaves of the colliders that left, then puts the moved ones in their places.
  void Refresh();
  void Place(CollisionProxy& proxy);

  btDbvt m_tree;
  std::vector<CollisionProxy*> m_proxies;
  std::vector<Ref<Collider>> m_stale;
  /// Leaves of colliders that left, whose proxies are gone: nothing reads them before they are taken out.
  std::vector<btDbvtNode*> m_leaving;
  /// The entries of colliders that left, for those that come in: a crowd that leaves and comes back frees and makes
  /// none. Nothing in them is read.
  std::vector<std::unique_ptr<CollisionProxy>> m_spare;
  std::vector<CollisionProxy*> m_found;
  btAlignedObjectArray<const btDbvtNode*> m_searchStack;
};

}  // namespace Engine
