#pragma once

#include "logic/component/component_base.h"

class CreatureObject;

namespace Logic::Component {

/// Slows a creature's animation for a time.
class SlowAnimComponent final : public PooledComponent<SlowAnimComponent> {
 public:
  static constexpr std::string_view CompName = "SlowAnim";

  void Added() override;
  void Update() override;
  void Removed() override;

  /// Afterwards the speed is 1, whatever it was before.
  void StartSlow(float fSlowScale, float fDuration);

 private:
  void SetSpeed(float factor);

  Weak<CreatureObject> animObj;
  float m_fStartTime = 0.f;
  float m_fDuration = 0.f;
  bool m_bIsStart = false;
};

}  // namespace Logic::Component

using Logic::Component::SlowAnimComponent;
