/*
 * Casts rays from points around its node to the main camera and fades whatever they hit. Rays are
 * cast only after a move, but the alphas change on every late update, so a fade runs on while the
 * player stands still. `StandardMaterialController` keeps the original materials until the entry
 * is dropped.
 */
#include "effect/material/check_scene_mask.h"

#include <algorithm>

#include "effect/material/standard_material_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "logic/utility/layers.h"

using Engine::Node;

void CheckSceneMask::OnLateUpdate() {
  const Ref<Engine::Camera> camera = Engine::Camera::main();
  if (!camera) return;
  if (node().position() != m_vOldPos) {
    m_vOldPos = node().position();
    // Every mark is cleared first, and the rays set again those that still hold.
    for (Obstacle& obstacle : m_RecordGameObject) obstacle.isInTheWay = false;
    for (const Vector3& offset : CheckVecs) CheckHit(m_vOldPos + offset, camera->node().position());
  }

  StandardMaterialController& materials = StandardMaterialController::Instance();
  const float step = Engine::Time::deltaTime();
  for (auto& [obstacle, isInTheWay] : m_RecordGameObject) {
    // The alpha moves by 1 per second: at 50 frames a second, each frame adds or takes 0.02.
    const bool isFading = materials.SetGameObjectAlphaRate(obstacle, isInTheWay ? -step : step);
    // The entry is only emptied here, since erasing it would upset the running loop.
    if (!isInTheWay && !isFading) materials.ResetGameObjectMaterial(std::exchange(obstacle, nullptr), true);
  }
  std::erase_if(m_RecordGameObject, [](const Obstacle& obstacle) { return !obstacle.node; });
}

void CheckSceneMask::OnDestroy() {
  for (const Obstacle& obstacle : std::exchange(m_RecordGameObject, {})) {
    StandardMaterialController::Instance().ResetGameObjectMaterial(obstacle.node, true);
  }
}

void CheckSceneMask::CheckHit(const Vector3& point, const Vector3& eye) {
  const int mask = ELayerName::MaskOf(ELayerName::Hide);
  // The ray stops at the camera, so nothing behind it counts.
  for (const auto& hit : Engine::Physics::RaycastAll(Ray(point, eye - point), Vector3::Distance(point, eye), mask)) {
    TryChangeMaterial(hit.collider->node());
  }
}

void CheckSceneMask::TryChangeMaterial(Node& node) {
  const auto known = std::ranges::find(m_RecordGameObject, Ref<Node>(&node), &Obstacle::node);
  if (known != m_RecordGameObject.end()) {
    known->isInTheWay = true;
    return;
  }
  // Only a newcomer is recorded and switched; several rays may hit the same node.
  m_RecordGameObject.push_back({&node, true});
  StandardMaterialController::Instance().SetGameObjectBlendMode(&node, StandardMaterialBlendMode::FadeMinus, true, -1);
}
