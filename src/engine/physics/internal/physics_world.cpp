#include "engine/physics/internal/physics_world.h"

#include <memory>

namespace Engine {

namespace {

/// Boxes in the tree are this much too large, so that a small move leaves the tree alone.
constexpr float kSlack = 0.1f;

struct Collector final : btDbvt::ICollide {
  explicit Collector(std::vector<CollisionProxy*>& found) : found(found) { found.clear(); }

  using ICollide::Process;
  void Process(const btDbvtNode* leaf) override { found.push_back(static_cast<CollisionProxy*>(leaf->data)); }

  std::vector<CollisionProxy*>& found;
};

}  // namespace

PhysicsWorld& PhysicsWorld::Instance() {
  static auto* world = new PhysicsWorld;
  return *world;
}

void PhysicsWorld::Add(Collider& collider) {
  if (m_spare.empty()) {
    collider.m_proxy.reset(new CollisionProxy{collider, m_proxies.size()});
  } else {
    CollisionProxy* const spare = m_spare.back().release();
    m_spare.pop_back();
    std::destroy_at(spare);
    collider.m_proxy.reset(std::construct_at(spare, CollisionProxy{collider, m_proxies.size()}));
  }
  m_proxies.push_back(collider.m_proxy.get());
  MarkStale(*collider.m_proxy);
}

void PhysicsWorld::Remove(Collider& collider) {
  std::unique_ptr<CollisionProxy> proxy = std::move(collider.m_proxy);
  // A crowd that leaves at once is taken out of the tree in one go, which then stays in the cache.
  if (proxy->leaf) m_leaving.push_back(proxy->leaf);
  m_proxies[proxy->index] = m_proxies.back();
  m_proxies[proxy->index]->index = proxy->index;
  m_proxies.pop_back();
  // Kept for the next collider that comes in, without its shape, which may hold a mesh.
  proxy->shape = CollisionShape();
  m_spare.push_back(std::move(proxy));
}

void PhysicsWorld::MarkStale(CollisionProxy& proxy) {
  if (!std::exchange(proxy.isStale, true)) m_stale.emplace_back(&proxy.collider);
}

void PhysicsWorld::Refresh() {
  for (btDbvtNode* leaf : m_leaving) m_tree.remove(leaf);
  m_leaving.clear();
  for (const Ref<Collider>& collider : m_stale) {
    if (collider && collider->m_proxy) Place(*collider->m_proxy);
  }
  m_stale.clear();
}

void PhysicsWorld::Place(CollisionProxy& proxy) {
  proxy.isStale = false;
  proxy.shape = proxy.collider.MakeShape();
  const std::optional<Bounds> bounds = proxy.shape.bounds();
  if (!bounds) {
    if (proxy.leaf) m_tree.remove(std::exchange(proxy.leaf, nullptr));
    return;
  }

  btDbvtVolume box = btDbvtVolume::FromCE(ToBullet(bounds->center), ToBullet(bounds->extents));
  if (proxy.leaf) {
    m_tree.update(proxy.leaf, box, kSlack);
  } else {
    box.Expand({kSlack, kSlack, kSlack});
    proxy.leaf = m_tree.insert(box, &proxy);
  }
}

PhysicsWorld::Found PhysicsWorld::FindAlong(const Sweep& sweep) {
  Refresh();
  const auto invert = [](float speed) { return speed == 0.f ? BT_LARGE_FLOAT : 1.f / speed; };
  const Vector3& direction = sweep.ray.direction;
  const btVector3 inverse(invert(direction.x), invert(direction.y), invert(direction.z));
  unsigned signs[] = {inverse.x() < 0.f, inverse.y() < 0.f, inverse.z() < 0.f};
  const btVector3 reach(sweep.radius, sweep.radius, sweep.radius);

  Collector collector(m_found);
  m_tree.rayTestInternal(m_tree.m_root, ToBullet(sweep.ray.origin), ToBullet(sweep.ray.GetPoint(sweep.length)), inverse,
                         signs, sweep.length, -reach, reach, m_searchStack, collector);
  return m_found;
}

PhysicsWorld::Found PhysicsWorld::FindAround(const CollisionProxy& proxy) {
  Refresh();
  Collector collector(m_found);
  if (proxy.leaf) m_tree.collideTVNoStackAlloc(m_tree.m_root, proxy.leaf->volume, m_searchStack, collector);
  return m_found;
}

void PhysicsWorld::Tidy() {
  Refresh();
  // Colliders arrive row by row, which leaves the tree lopsided.
  m_tree.optimizeIncremental(1 + m_tree.m_leaves / 1000);
  TriangleTree::ForgetGoneMeshes();
}

}  // namespace Engine
