/*
 * Finds floor heights by casting vertical rays, and sets a layer over a tree of nodes. The height
 * overloads share one probe, which takes x and z from the caller but starts at a fixed height, so
 * y serves merely as the fallback result.
 */
#include "logic/utility/physics_util.h"

#include "engine/physics/physics.h"
#include "engine/scene/node.h"
#include "logic/utility/layers.h"

namespace {

constexpr float kProbeHeight = 1000.f;
constexpr float kProbeLength = 2000.f;

std::optional<float> Probe(const Vector3& at, const Vector3& direction) {
  Engine::RaycastHit hit;
  const Engine::Ray ray({at.x, kProbeHeight, at.z}, direction);
  // An empty result keeps a miss apart from a floor at height 0.
  if (!Engine::Physics::Raycast(ray, hit, kProbeLength, GlobalData::Instance().m_iCollisionGround)) return {};
  return hit.point.y;
}

}  // namespace

float PhysicsUtil::GetGroundHeight(const Vector3& vPos) { return Probe(vPos, Vector3::down).value_or(vPos.y); }

float PhysicsUtil::GetGroundHeight(const Vector3& vPos, bool& bHit) {
  return GetGroundHeight(vPos.x, vPos.y, vPos.z, bHit);
}

float PhysicsUtil::GetGroundHeight(float x, float y, float z, bool& bHit) {
  std::optional<float> height = Probe({x, y, z}, Vector3::down);
  // Tried after a downward miss. If this misses too, a y of 5 comes back as 5 with bHit false.
  if (!height) height = Probe({x, y, z}, Vector3::up);
  bHit = height.has_value();
  return height.value_or(y);
}

void PhysicsUtil::SetLayerRecursively(const Ref<Engine::Node>& target, int iLayer) {
  if (!target) return;
  target->set_layer(iLayer);
  for (int i = 0; i < target->childCount(); ++i) SetLayerRecursively(&target->GetChild(i), iLayer);
}
