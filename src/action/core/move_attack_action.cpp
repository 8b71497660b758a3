/*
 * Walks a creature towards its aim until a skill is in range, and then releases the skill. `Begin`
 * gives the move controller a fresh path, and `Run` tests the distance before each step. Once in
 * range, `Run` calls `End` itself, which stops the walk and releases the skill; without
 * `m_isNowCanAttack`, `End` just stops the walk.
 */
#include "action/core/move_attack_action.h"

#include "action/core/action_interface.h"
#include "action/skill/skill_action.h"
#include "action/skill/skill_script_data.h"
#include "action/skill/skill_util.h"
#include "logic/animation/action_animation_comp.h"
#include "logic/object/creature_object.h"

namespace RoleAction::SubAction {

void MoveAttackAction::Init(const Ref<CreatureObject>& owner) {
  CastAction::Init(owner);
  m_MoveController->SetData(owner, -1.f);
}

void MoveAttackAction::Begin() {
  if (!m_ScriptData || HasLostItsAim()) return;
  if (const auto animation = Animation()) animation->PlayMoveAnimation(false);
  m_MoveController->SetNeedFindPath(m_bIsFindPath);
  m_MoveController->SetNeedTellServer(m_bIsTellServer);
  m_MoveController->ClearPath();
  m_MoveController->AddMovePoint(m_Owner->GetPosition());
  m_MoveController->AddMovePoint(Goal());
  m_MoveController->Start();
}

bool MoveAttackAction::Run() {
  m_isNowCanAttack = false;
  if (!m_ScriptData || HasLostItsAim()) return false;
  m_isNowCanAttack = SkillUtil::JudgeAttackDistance(m_Owner.Lock(), GetData(), GetNowTarget(), m_vTargetPos);
  if (!m_isNowCanAttack) return m_MoveController->Run();
  End();
  return true;  // if the skill was refused, the next frame tries again
}

void MoveAttackAction::End() {
  m_MoveController->Stop();
  // The flag is cleared as it is read, so one successful test of the distance releases the skill
  // at most once. It also vouches for `m_ScriptData`, which `Run` checks before setting it.
  if (!std::exchange(m_isNowCanAttack, false)) return;
  ActionInterface::Instance().ReleaseSkill(m_Owner.Lock(), m_iSkillID, m_ScriptData->showID, GetNowTarget(),
                                           m_vTargetPos, true, m_bIsFindPath, m_bIsPlayEffect);
}

void MoveAttackAction::Recover() {
  m_MoveController->ClearInfo();
  m_isNowCanAttack = false;
  CastAction::Recover();
}

void MoveAttackAction::Release() { m_MoveController->Release(); }

EActionCancelType MoveAttackAction::Cancel(const Ref<IObjectAction>& newAction) {
  if (const auto other = Cast<MoveAttackAction>(newAction)) {
    // The same order given again is dropped, so the walk goes on instead of starting over.
    if (other->m_iSkillID == m_iSkillID && other->m_target == m_target && other->m_vTargetPos == m_vTargetPos) {
      return EActionCancelType::DontCancelAndNoWait;
    }
  } else if (const auto skill = Cast<SkillAction>(newAction)) {
    // The skill that replaces the walk takes over these two values from it.
    skill->m_joinPreShowID = m_joinPreShowID;
    skill->m_needPreAni = m_needPreAni;
  }
  return EActionCancelType::Cancel;
}

void MoveAttackAction::SetData(int iSkillID, const Ref<SkillScriptData>& ScriptData, const Ref<CreatureObject>& target,
                               const Vector3& vTargetPos, bool bIsFindPath, bool bTellServer, bool bIsPlayEffect) {
  Aim(iSkillID, ScriptData, target, vTargetPos, bIsPlayEffect);
  m_bIsFindPath = bIsFindPath;
  m_bIsTellServer = bTellServer;
}

Vector3 MoveAttackAction::Goal() const {
  const Ref<CreatureObject> target = GetNowTarget();
  const bool seeksTarget =
      m_ScriptData->IsAimedAtCreature() && m_ScriptData->targetType != ESkillTargetType::LockOrNone;
  // Read once, in `Begin`, for the end of the path; the range test in `Run` asks for the target
  // anew.
  return target && seeksTarget ? target->GetPosition() : m_vTargetPos;
}

}  // namespace RoleAction::SubAction
