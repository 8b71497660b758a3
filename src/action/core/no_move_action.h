#pragma once

#include <optional>

#include "action/core/creature_action.h"

namespace RoleAction::SubAction {

/// Holds a rooted or stunned creature in place. A death, a skill or another of its kind takes over; anything else is
/// dropped.
class NoMoveAction final : public CreatureAction {
 public:
  PROPERTY std::string __Type() const override { return "_NMove"; }
  void Begin() override;
  bool Run() override;
  void End() override;
  void Recover() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;

  /// The time counts from `beginTime`, in game time. It loops the clip, or without one freezes the pose.
  void SetData(float beginTime, float duration, const std::string& aniName, bool isPlayDamage);
  /// Ends it at its next update.
  void FroceEnd();
  /// For scripts to read.
  PROPERTY bool isPlayDamage() const { return m_isPlayDamage; }

  /// It interrupts a skill, so the creature flinches before it freezes.
  bool m_isPlaySkillAnimation = false;

 private:
  void Thaw();

  std::string m_aniName;
  float m_fBeginTime = 0.f;
  float m_duration = 0.f;
  /// When the flinch started, while it plays.
  std::optional<float> m_PlaySkillToIdelTime;
  bool m_isPlayDamage = false;
  bool m_isWaitFarceEnd = false;
};

}  // namespace RoleAction::SubAction

using RoleAction::SubAction::NoMoveAction;
