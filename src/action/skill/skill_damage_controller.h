#pragma once

#include "action/skill/skill_script_data.h"
#include "base/delegate.h"
#include "base/math/color.h"
#include "base/math/vector.h"
#include "core/core_singleton.h"

class CreatureObject;

namespace Skill {

/// Shows a skill's hits on their target: the effect, the flinch and the flash. A script's damage commands of one time
/// form a group; the groups are numbered from 0.
class SkillDamageController final : public CoreSingleton<SkillDamageController> {
 public:
  using Creature = Ref<CreatureObject>;
  using GetTargetHurtPoint = Delegate<Vector3(const Creature& releaser, const Creature& target, int iDamageID,
                                              int handleCount, bool isUseReturn, bool isMount)>;
  using GetHurtPosEffecScale = Delegate<Vector3(const Creature& co, bool isUse)>;

  /// Without it, targets still flinch and flash.
  static inline bool ShowEffect = true;
  /// For scripts to fill and call.
  static inline GetTargetHurtPoint m_TargetHurtPoint;
  /// Called for each effect that is shown. Its answer is not used.
  static inline GetHurtPosEffecScale m_EffectScale;

  void SetFilterColor(const Color& color);
  /// Shows the group `handleCount`, unless the target is dead. An `effectName` takes the place of the commands' own.
  void HappenDamage(const Creature& releaser, const Creature& target, const Ref<SkillScriptData>& data,
                    const Vector3& damagePos, int handleCount, const std::string& effectName);
  /// At the target's position.
  void HappenDamage(const Creature& releaser, const Creature& target, int showId, int handleCount,
                    const std::string& effectName);
  /// Shows one hit, with the creatures, place and effect of the last call.
  void HappenDamage(const Ref<SkillCmdDataHappenDamage>& data);
  /// Looks at the command that the walk over the script has come to.
  void RunAction();

 private:
  friend CoreSingleton;
  SkillDamageController() = default;

  void PlayHitEffect(const Ref<SkillCmdDataHappenDamage>& hit, const Creature& releaser, const Creature& target);

  Lease<CreatureObject> m_HurtObject;
  Lease<CreatureObject> m_Releaser;
  Ref<SkillScriptData> m_ScriptData;
  Vector3 m_DamagePos;
  std::string m_Effect;
  Color m_FilterColor{1.f, 1.f, 1.f, 1.f};
  int m_handleCount = 0;
  int m_iNowRunCode = 0;
  // The number and the time of the group that the walk is in.
  int m_iNowRunDamageCode = -1;
  float m_iNowRunDamageTime = -1.f;
};

}  // namespace Skill

using Skill::SkillDamageController;
