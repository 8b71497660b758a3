#pragma once

#include <unordered_map>

#include "base/delegate.h"
#include "core/core_singleton.h"

class CreatureObject;

namespace Skill {

using StartCDNotify = Delegate<void(const Ref<CreatureObject>& gameObject, int iSkillID)>;

/// When each creature last started each skill's cooldown. The lengths are the scripts', so every question brings one,
/// in seconds. A creature's release drops its entries.
class SkillCDManager final : public CoreSingleton<SkillCDManager> {
 public:
  static inline StartCDNotify startCDNotify;

  void StartCD(CreatureObject& gameObject, int iSkillID);
  /// True while it is cooling down.
  bool JudgeCD(CreatureObject& gameObject, int iSkillID, float CD);
  float GetRemainCDTime(const Ref<CreatureObject>& gameObject, int iSkillID, float CD);
  void ClearCD(CreatureObject& gameObject, int iSkillID);
  void ReleaseCDData(const Ref<CreatureObject>& gameObject);

 private:
  friend CoreSingleton;
  SkillCDManager();

  NATIVE float* FindStartTime(CreatureObject& creature, int skillId);
  void OnObjectRelease(const Any& value, const Any& attachParam);

  std::unordered_map<Weak<CreatureObject>, std::unordered_map<int, float>> m_cdList;
};

}  // namespace Skill

using Skill::SkillCDManager;
