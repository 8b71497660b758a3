#pragma once

#include "action/core/cast_action.h"
#include "action/skill/skill_cmd_base.h"
#include "action/skill/skill_components.h"

namespace RoleAction::SubAction {

/// The last point that can be reached on the straight way to `targetPos`.
using GetNearestRushPos = Delegate<Vector3(const Vector3& targetPos, const Vector3& starPos)>;

/// Plays one skill: its script's commands, each at its time, and the components that they switch on.
///
/// A verified skill is this client's own. It tells the server, starts its cooldown, and gives way only as its cancel
/// window allows. Any other is merely shown, and gives way to anything.
class SkillAction final : public CastAction {
 public:
  static inline GetNearestRushPos getNearestRushPos;

  SkillAction();

  PROPERTY std::string __Type() const override { return "_Skill"; }
  /// A skill that cannot be started is logged, and ends.
  void Begin() override;
  /// A command that fails is logged, and counts as done.
  bool Run() override;
  void Recover() override;
  void Release() override;
  EActionCancelType Cancel(const Ref<IObjectAction>& newAction) override;

  void SetData(int iSkillID, const Ref<Skill::SkillScriptData>& ScriptData, const Ref<CreatureObject>& target,
               const Vector3& vTargetPos, bool bIsVerify, bool bIsPlayEffect);
  bool GetIsVerify() const;
  /// False also while the owner is hidden.
  bool GetIsPlayEffect() const;
  bool IsRushSkill() const;

  /// The point that it was given. When that is zero, and it is aimed at a creature and is no rush, where that creature
  /// is, or was last.
  Vector3 GetTargetPosition() const;
  /// For `Rush`, moves both `endPos` and the skill's point to where the owner can get. Gives the skill's point.
  Vector3 ReSetTargetByCompType(ESkillCompType type, Vector3& endPos);

  /// Taken from the pool when it is first asked for.
  Ref<SkillComponents::SkillCompBase> GetCmdComp(ESkillCompType type);
  template <class T>
  Ref<T> GetCmdComp() {
    return Cast<T>(GetCmdComp(T::kType));
  }

  /// Once a cast, and only for a verified skill.
  void TellServerAndStartCD();
  void PreAnimationCmdEnd();

  /// Walks the owner without ending the skill. False unless a `CanMove` command allows it.
  bool TryPassiveMoving(const std::vector<Vector3>& paths, int iPathLength, bool bTellServer);
  bool TryPassiveMoving(const Vector3& vTargetPos, bool bFindPath, bool bTellServer);
  /// False when there was no such walk.
  bool TryStopPassiveMoving();

 private:
  struct Step {
    Ref<SkillCmd::SkillCmdBase> command;
    bool running = true;
  };

  float PreAnimationDelay() const;
  void TakeCommands(float delay);
  bool RunCommand(int index);
  bool UpdateComponents();
  void GiveBackParts();
  void ClearEffects();
  void NoteTargetPosition();
  EActionCancelType AnswerToCombo(CastAction& next);
  bool IsCancelWindowOpen();

  std::vector<Step> m_cmds;
  std::array<Ref<SkillComponents::SkillCompBase>, SkillComponents::kComponentKinds> m_Comps;
  Vector3 m_lastTargetPos;
  bool m_bIsVerify = false;
  bool m_isTellServerAndStartCD = false;
};

}  // namespace RoleAction::SubAction

using RoleAction::SubAction::SkillAction;
