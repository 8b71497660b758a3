#pragma once

#include "logic/message/subscriptions.h"
#include "logic/object/creature_object.h"

/// Keeps a walker's feet from sliding: its animation plays at move speed / step speed, and at 1 in any other action.
/// It looks again at each change of action or speed, not when a ride starts or ends.
class StepSpeedComponent final : public PooledComponent<StepSpeedComponent> {
 public:
  static constexpr std::string_view CompName = "StepSpeed";

  void Added() override;
  void Removed() override;

  /// The mount's while it rides one that has any, else its own.
  float GetStepSpeed() const;
  bool IsUseMount(OUT float& stepSpeed) const;
  /// Does nothing when either speed is 0.
  void CalcMoveAnimationSpeed();
  void ResetOwnerAnimationSpeed();

 private:
  void OnActionChanged(const Any& value, const Any& attachParam);
  void OnCreatureSpeedChange(const Any& value, const Any& attachParam);
  void MatchSpeedTo(const Ref<IObjectAction>& action);
  void SetOwnerAnimationSpeed(float speed);

  Weak<CreatureObject> m_Co;
  Subscriptions m_subscriptions;
};
