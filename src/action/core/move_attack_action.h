#pragma once

#include "action/core/cast_action.h"
#include "action/core/move_controller.h"

namespace RoleAction::SubAction {

/// Walks to where a skill's target was at the start, and releases the skill as soon as it is in range. It gives way to
/// anything but a repeat of itself.
class MoveAttackAction final : public CastAction {
 public:
  PROPERTY std::string __Type() const override { return "_MoveAK"; }
  void Init(const Ref<CreatureObject>& owner) override;
  void Begin() override;
  bool Run() override;
  /// Releases the skill, if the last `Run` found it in range.
  void End() override;
  void Recover() override;
  void Release() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;

  void SetData(int iSkillID, const Ref<Skill::SkillScriptData>& ScriptData, const Ref<CreatureObject>& target,
               const Vector3& vTargetPos, bool bIsFindPath, bool bTellServer, bool bIsPlayEffect);

  PROPERTY bool IsTellServer() const { return m_bIsTellServer; }
  void set_IsTellServer(bool tell) { m_bIsTellServer = tell; }

 private:
  Vector3 Goal() const;

  const Ref<MoveController> m_MoveController = New<MoveController>();
  bool m_bIsFindPath = false;
  bool m_bIsTellServer = false;
  bool m_isNowCanAttack = false;
};

}  // namespace RoleAction::SubAction

using RoleAction::SubAction::MoveAttackAction;
