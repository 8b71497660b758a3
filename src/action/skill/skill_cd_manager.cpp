/*
 * Stores when each cooldown began and compares that with the current time when asked, so nothing
 * has to tick. Entries go when their creature's release is announced.
 */
#include "action/skill/skill_cd_manager.h"

#include <limits>

#include "core/logic_base_global.h"
#include "engine/scene/time.h"
#include "logic/object/creature_object.h"

namespace Skill {

using Engine::Time;

SkillCDManager::SkillCDManager() {
  LogicBaseGlobal::LogicGlobalNotify().AddNotify(NotifyMessage::LogicObjectRelease,
                                                 {this, &SkillCDManager::OnObjectRelease});
}

void SkillCDManager::StartCD(CreatureObject& gameObject, int iSkillID) {
  // Written before the delegate is called, so listeners already find the cooldown running.
  m_cdList[&gameObject][iSkillID] = Time::time();
  startCDNotify.TryInvoke(&gameObject, iSkillID);
}

bool SkillCDManager::JudgeCD(CreatureObject& gameObject, int iSkillID, float CD) {
  const float* start = FindStartTime(gameObject, iSkillID);
  return start && Time::time() - *start < CD;
}

float SkillCDManager::GetRemainCDTime(const Ref<CreatureObject>& gameObject, int iSkillID, float CD) {
  const float* start = gameObject ? FindStartTime(*gameObject, iSkillID) : nullptr;
  // Started at 100 with a `CD` of 5, it gives 2 at time 103, and 0 rather than -2 at 107.
  return start ? std::max(0.f, CD - (Time::time() - *start)) : 0.f;
}

void SkillCDManager::ClearCD(CreatureObject& gameObject, int iSkillID) {
  // The entry stays, but its start lies so far back that any ordinary `CD` has passed.
  if (float* start = FindStartTime(gameObject, iSkillID)) *start = std::numeric_limits<float>::lowest();
}

void SkillCDManager::ReleaseCDData(const Ref<CreatureObject>& gameObject) { m_cdList.erase(gameObject); }

// Never adds an entry, unlike `StartCD`. The pointer is good until that entry is erased.
float* SkillCDManager::FindStartTime(CreatureObject& creature, int skillId) {
  const auto skills = m_cdList.find(&creature);
  if (skills == m_cdList.end()) return nullptr;
  const auto found = skills->second.find(skillId);
  return found == skills->second.end() ? nullptr : &found->second;
}

void SkillCDManager::OnObjectRelease(const Any& value, const Any&) { ReleaseCDData(value.AsObject<CreatureObject>()); }

}  // namespace Skill
