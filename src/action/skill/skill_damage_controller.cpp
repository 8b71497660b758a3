/*
 * Walks a script's commands and shows the hits of one damage group on a creature. The full call
 * stores the creatures, place and effect name in members, then steps m_iNowRunCode over the parsed
 * commands; RunAction numbers the groups and hands matching hits to the single-hit overload. That
 * overload reads the stored members again, so it depends on an earlier full call. A group is a run
 * of damage commands with equal times, so the walk needs the commands sorted by time.
 */
#include "action/skill/skill_damage_controller.h"

#include "action/core/action_interface.h"
#include "action/internal/helpers.h"
#include "action/skill/skill_script.h"
#include "effect/body/damage_filter_controller.h"
#include "effect/object/effect_controller.h"
#include "logic/animation/action_animation_comp.h"
#include "logic/mount/mono_interface.h"
#include "logic/object/creature_object.h"

namespace Skill {
namespace {

// Every hit flashes alike, whatever its command says.
constexpr float kFlashTime = 0.15f;
constexpr float kFlashPower = 2.f;
constexpr float kFlashIntensity = 2.f;

bool IsDamage(ESkillExecuteFuncType code) {
  return code >= ESkillExecuteFuncType::HappenDamage && code <= ESkillExecuteFuncType::DamageConverge;
}

}  // namespace

void SkillDamageController::SetFilterColor(const Color& color) { m_FilterColor = color; }

void SkillDamageController::HappenDamage(const Creature& releaser, const Creature& target,
                                         const Ref<SkillScriptData>& data, const Vector3& damagePos, int handleCount,
                                         const std::string& effectName) {
  m_Releaser = releaser;
  m_HurtObject = target;
  m_ScriptData = data;
  m_DamagePos = damagePos;
  m_handleCount = handleCount;
  m_Effect = effectName;
  // The members above keep the new values even when the call ends here.
  if (!data || !target || !releaser || ActionInterface::Instance().IsDie(target)) return;

  data->EnsureParsed();
  // Both start one step before the first group: a first hit at 0.2 differs from -1 and raises the
  // number to 0.
  m_iNowRunDamageTime = -1.f;
  m_iNowRunDamageCode = -1;
  for (m_iNowRunCode = 0; m_iNowRunCode < data->funcCodes->Count(); ++m_iNowRunCode) RunAction();
}

void SkillDamageController::HappenDamage(const Creature& releaser, const Creature& target, int showId, int handleCount,
                                         const std::string& effectName) {
  // Zero merely avoids reading a null target; the overload called next returns at once for one.
  const Vector3 impact = target ? target->GetPosition() : Vector3::zero;
  HappenDamage(releaser, target, SkillScript::Instance().GetScriptData(showId), impact, handleCount, effectName);
}

void SkillDamageController::HappenDamage(const Ref<SkillCmdDataHappenDamage>& data) {
  const Creature target = RoleAction::Living(m_HurtObject);
  if (!target) return;
  const Creature releaser = RoleAction::Living(m_Releaser);
  // A missing or hidden releaser costs the hit its effect, but not the flinch and flash below.
  if (ShowEffect && releaser && releaser->Visible()) PlayHitEffect(data, releaser, target);

  const auto animation = Cast<ActionAnimationComp>(target->AnimComp());
  if (animation && !ActionInterface::Instance().IsOnDamageMove(target)) animation->PlayInjuredAnimation(false);
  DamageFilterController::Instance().OnDamageFilter(target, kFlashTime, m_FilterColor, kFlashPower, kFlashIntensity,
                                                    1.f, false);
}

void SkillDamageController::RunAction() {
  const ESkillExecuteFuncType code = m_ScriptData->funcCodes->At(m_iNowRunCode);
  if (!IsDamage(code)) return;
  const Ref<SkillCmdDataBase> record = m_ScriptData->paramList->At(m_iNowRunCode);
  // Damage commands at 0.2, 0.2 and 0.5 get the numbers 0, 0 and 1. Other damage kinds count too,
  // though they show nothing here.
  if (std::exchange(m_iNowRunDamageTime, record->fExcuteTime) != record->fExcuteTime) ++m_iNowRunDamageCode;
  if (code == ESkillExecuteFuncType::HappenDamage && m_iNowRunDamageCode == m_handleCount) {
    HappenDamage(Cast<SkillCmdDataHappenDamage>(record));
  }
}

void SkillDamageController::PlayHitEffect(const Ref<SkillCmdDataHappenDamage>& hit, const Creature& releaser,
                                          const Creature& target) {
  const std::string& name = m_Effect.empty() ? hit->effectName : m_Effect;
  if (name.empty()) return;
  // Type 0 points away from the releaser and sticks to the target, 1 points back and sticks, 2
  // points away and stays put; other values point back and stay put.
  const bool facesAway = hit->forwardType == 0 || hit->forwardType == 2;
  const bool sticks = hit->forwardType == 0 || hit->forwardType == 1;
  const Vector3 blow = target->GetPosition() - releaser->GetPosition();
  const Vector3 forward = facesAway ? blow : -blow;

  const auto effect =
      EffectController::Instance().PlayEffect2(name, m_DamagePos, forward, hit->fDuration, nullptr, {}, false);
  if (!effect) return;
  m_EffectScale.TryInvoke(target, false);
  if (sticks)
    MonoInterface::BindEffectTo(effect, target, hit->mountPointID, m_DamagePos - target->GetPosition(), forward);
}

}  // namespace Skill
