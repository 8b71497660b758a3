/*
 * Relays entries and exits of the zone, with the stored ride, to the delegates of the class.
 * Before that, `init` can give the ride its first end points.
 */
#include "scene/trigger/slip_point_trriger.h"

#include "engine/scene/node.h"

namespace Trigger {

bool SlipPointTrriger::IsSlipPointTrriger(const Ref<Engine::Node>& go) {
  return go && go->GetComponent<SlipPointTrriger>();
}

void SlipPointTrriger::init() {
  // The exchange sets the stored flag and yields its old value, so a repeated call leaves
  // positions that were edited since then alone.
  if (!std::exchange(m_isInit, true)) toPos = landPos = node().position();
}

void SlipPointTrriger::OnTriggerEnter(Engine::Collider& other) {
  s_TriggerEnterFunc.TryInvoke(SlipID, SceneID, &other, startPos, toPos, landPos, jumpDuring, slipTime, landDuring,
                               speedType, uniformSpeed, acceleration, maxSpeed, curveID, hookGo, effectSparkRes,
                               effectWindRes, effectLandRes);
}

void SlipPointTrriger::OnTriggerExit(Engine::Collider& other) { s_TriggerLeaveFunc.TryInvoke(SlipID, SceneID, &other); }

void SlipPointTrriger::DropReferences() { startGo = toGo = lineGo = hookGo = nullptr; }

}  // namespace Trigger
