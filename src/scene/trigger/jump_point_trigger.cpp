/*
 * Samples a jump ahead of time and stores the result on the trigger. Entering the zone computes
 * nothing: the handlers get whatever `PrepareArc` last wrote to the fields.
 */
#include "scene/trigger/jump_point_trigger.h"

#include "engine/physics/physics.h"
#include "engine/scene/node.h"
#include "logic/utility/layers.h"
#include "logic/utility/physics_util.h"

namespace Trigger {
namespace {

constexpr float kLookAhead = 1.f;

float LevelLength(const Vector3& vector) { return Vector2(vector.x, vector.z).magnitude(); }

}  // namespace

bool JumpPointTrigger::IsJumpPointTrigger(const Ref<Engine::Node>& go) {
  return go && go->GetComponent<JumpPointTrigger>();
}

bool JumpPointTrigger::PrepareArc() {
  pointPos = node().position();
  pointPos.y = PhysicsUtil::GetGroundHeight(pointPos);
  node().set_position(pointPos);
  layer = ELayerName::MaskOf(ELayerName::Floor);
  startPoint = pointPos;
  startForward = node().forward() * velocity;

  m_List = {startPoint};
  Vector3 motion = startForward;
  std::optional<float> nearest;
  for (int step = 0; step < maxNode; ++step) {
    // The velocity changes before the position does, so with the defaults a level take-off drops
    // 9.8 * 0.05 * 0.05 = 0.0245 units in the first step.
    motion.y -= gravity * detalTime;
    m_List.push_back(m_List.back() + motion * detalTime);
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast({m_List.back(), motion}, hit, kLookAhead, layer)) continue;
    // Each sample looks one unit ahead along its motion. The hit closest to its own sample wins,
    // not the first one found.
    if (nearest && hit.distance >= *nearest) continue;
    nearest = hit.distance;
    endPoint = hit.point;
  }
  // Gravity changes only the vertical part of the motion, so the level speed is constant: 10 units
  // at 5 units per second take 2 seconds.
  if (endPoint != Vector3::zero) totleTime = LevelLength(endPoint - startPoint) / LevelLength(startForward);
  return nearest.has_value();
}

void JumpPointTrigger::OnTriggerEnter(Engine::Collider& other) {
  s_TriggerEnterFunc.TryInvoke(id, SceneID, &other, startPoint, endPoint, totleTime, startForward, gravity);
}

void JumpPointTrigger::OnTriggerExit(Engine::Collider& other) { s_TriggerLeaveFunc.TryInvoke(id, SceneID, &other); }

}  // namespace Trigger
