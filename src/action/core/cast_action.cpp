/*
 * Holds what a cast plays and what it aims at. `Aim` sets all of it together and serves `Recover`
 * as the reset, so no old script or target stays behind.
 */
#include "action/core/cast_action.h"

#include "action/internal/helpers.h"
#include "action/skill/skill_script_data.h"
#include "logic/object/creature_object.h"

namespace RoleAction::SubAction {

void CastAction::Recover() {
  CreatureAction::Recover();
  Aim(-1, nullptr, nullptr, Vector3::zero, true);
  m_needPreAni = false;
  m_joinPreShowID = -1;
}

Ref<SkillScriptData> CastAction::GetData() const { return m_ScriptData; }

Ref<CreatureObject> CastAction::GetNowTarget() const { return Living(m_target); }

void CastAction::RequestPreAnimation(const Ref<IObjectAction>& offered) {
  if (const auto cast = Cast<CastAction>(offered)) cast->m_needPreAni = true;
}

void CastAction::Aim(int skillId, const Ref<SkillScriptData>& script, const Ref<CreatureObject>& target,
                     const Vector3& point, bool playEffect) {
  m_iSkillID = skillId;
  m_ScriptData = script;
  m_target = target;
  // Must follow the assignment of `m_target`, which `GetNowTarget` reads.
  m_hadTarget = static_cast<bool>(GetNowTarget());
  m_vTargetPos = point;
  m_bIsPlayEffect = playEffect;
}

bool CastAction::HasLostItsAim() const {
  // `m_hadTarget` is tested first: it is false after `Recover`, so the null script is never
  // dereferenced.
  return m_hadTarget && m_ScriptData->IsAimedAtCreature() && m_vTargetPos == Vector3::zero && !GetNowTarget();
}

}  // namespace RoleAction::SubAction
