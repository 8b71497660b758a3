#pragma once

#include "engine/physics/collider.h"
#include "logic/utility/ease_utils.h"

namespace Trigger {

/// A zone with camera settings of its own. Like every trigger it only hands what the scene file stored to the handlers
/// of its class, which the scripts set.
class CameraTrigger final : public Engine::Component, public Engine::ITriggerListener {
 public:
  using CameraTriggerEnter = Delegate<void(
      int sceneID, const Ref<Engine::Node>& trigger, const Ref<Engine::Collider>& other, float totalTime,
      float distFactorMin, float distFactorMax, float followPitchMin, float followPitchMax, float followOffsetMinY,
      float followOffsetMaxY, float followEulerY, float followEulerX, float followFactor, EEaseType easeType)>;
  using CameraTriggerLeave = Delegate<void(int sceneID, float totalTime, const Ref<Engine::Node>& trigger,
                                           const Ref<Engine::Collider>& other)>;

  static inline CameraTriggerEnter s_TriggerEnterFunc;
  static inline CameraTriggerLeave s_TriggerLeaveFunc;
  /// The names of the eases for a menu, "linear" first.
  PROPERTY static std::vector<std::string> easeTypes();

  /// Sets `m_isInit`.
  void init();
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

  STORED bool m_isInit = false;
  STORED int SceneID = 0;
  STORED float TotalTime = 0.1f;
  STORED EEaseType easeType = EEaseType::linear;
  STORED float DistFactorMin = 0.f;
  STORED float DistFactorMax = 0.f;
  STORED float FollowPitchMin = 0.f;
  STORED float FollowPitchMax = 0.f;
  STORED float FollowFactor = 0.f;
  STORED float FollowOffsetMinY = 0.f;
  STORED float FollowOffsetMaxY = 0.f;
  STORED float FollowEulerY = 0.f;
  STORED float FollowEulerX = 0.f;
  STORED std::string configTxt;
};

}  // namespace Trigger
