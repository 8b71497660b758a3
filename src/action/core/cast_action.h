#pragma once

#include "action/core/creature_action.h"

namespace Skill {
class SkillScriptData;
}

namespace RoleAction::SubAction {

/// What playing a skill and walking into its range have in common: which skill, and at what.
class CastAction : public CreatureAction {
 public:
  void Recover() override;

  Ref<Skill::SkillScriptData> GetData() const;
  /// Nothing once the target has been released.
  Ref<CreatureObject> GetNowTarget() const;
  /// What the server and the cooldowns know it by; not the script's show id.
  PROPERTY int SkillID() const { return m_iSkillID; }

  /// For an action that stands or walks, as it gives way: a skill cast from there plays its pre-animation.
  NATIVE static void RequestPreAnimation(const Ref<IObjectAction>& offered);

  bool m_needPreAni = false;
  /// The show id of the skill that this one continues in a combo, or -1.
  int m_joinPreShowID = -1;

 protected:
  NATIVE void Aim(int skillId, const Ref<Skill::SkillScriptData>& script, const Ref<CreatureObject>& target,
                  const Vector3& point, bool playEffect);
  /// True when it was aimed at a creature and at no point, and that creature has been released.
  NATIVE bool HasLostItsAim() const;

  Ref<Skill::SkillScriptData> m_ScriptData;
  Lease<CreatureObject> m_target;
  Vector3 m_vTargetPos;
  int m_iSkillID = -1;
  bool m_bIsPlayEffect = true;

 private:
  bool m_hadTarget = false;
};

}  // namespace RoleAction::SubAction
