/*
 * Passes a collider's entry into or exit from the zone to class-wide delegates, together with the
 * settings stored on this instance. It also builds the list of ease names for a menu.
 */
#include "scene/trigger/camera_trigger.h"

#include "core/log/log_system.h"
#include "engine/scene/node.h"

namespace Trigger {

std::vector<std::string> CameraTrigger::easeTypes() {
  std::vector<std::string> names;
  for (const auto& ease : TypeOf<EEaseType>().enumerators()) {
    // The linear ease goes to the front whatever its place in the enumeration; the others keep
    // their order behind it.
    names.emplace(static_cast<EEaseType>(ease.value) == EEaseType::linear ? names.begin() : names.end(), ease.name);
  }
  return names;
}

void CameraTrigger::init() { m_isInit = true; }

void CameraTrigger::OnTriggerEnter(Engine::Collider& other) {
  s_TriggerEnterFunc.TryInvoke(SceneID, &node(), &other, TotalTime, DistFactorMin, DistFactorMax, FollowPitchMin,
                               FollowPitchMax, FollowOffsetMinY, FollowOffsetMaxY, FollowEulerY, FollowEulerX,
                               FollowFactor, easeType);
}

void CameraTrigger::OnTriggerExit(Engine::Collider& other) {
  LogSystem::Log("OnTriggerExit{}", other.ToString());
  s_TriggerLeaveFunc.TryInvoke(SceneID, TotalTime, &node(), &other);
}

}  // namespace Trigger
