#pragma once

#include "engine/physics/collider.h"

namespace Trigger {

/// A zone with a name, which it hands to the handlers of its class.
class EventTrigger final : public Engine::Component, public Engine::ITriggerListener {
 public:
  using EventTriggerEnter =
      Delegate<void(const std::string& sceneID, const Ref<Engine::Collider>& other, const std::string& eventName)>;
  using EventTriggerLeave = EventTriggerEnter;

  static inline EventTriggerEnter s_TriggerEnterFunc;
  static inline EventTriggerLeave s_TriggerLeaveFunc;

  /// Gives the node a unit box as its volume and a body without gravity, unless it has its own.
  void init();
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

  STORED bool initialized = false;
  STORED std::string SceneID;
  STORED std::string EventName;
};

}  // namespace Trigger
