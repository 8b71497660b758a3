/*
 * Decides whether a skill reaches from where its releaser stands, and may move the aimed point
 * into range.
 */
#include "action/skill/skill_util.h"

#include "action/skill/skill_script_data.h"
#include "logic/object/creature_object.h"

namespace Skill {

bool SkillUtil::JudgeAttackDistance(const Ref<CreatureObject>& releaser, const Ref<SkillScriptData>& skillData,
                                    const Ref<CreatureObject>& target, Vector3& vTargetPos) {
  // A negative distance means unlimited reach.
  const float range = skillData->distance;
  if (range < 0.f) return true;
  const Vector3 from = releaser->GetPosition();
  // A target that is not running is measured by `vTargetPos`, without its volume.
  if (skillData->IsAimedAtCreature() && target && target->IsRunning()) {
    return Vector3::Distance(from, target->GetPosition()) <= range + target->Volume();
  }

  // Only the distance to a point is rounded to two places.
  const auto distance = static_cast<float>(std::nearbyint(Vector3::Distance(from, vTargetPos) * 100.0) / 100.0);
  // With range 5, a distance of 5.004 has become 5.00 and passes; a point 8 away is pulled back to
  // 5.
  if (range < distance && skillData->isDirectRelease != 0) {
    vTargetPos = from + (vTargetPos - from).normalized() * range;
    return true;
  }
  return range >= distance;
}

}  // namespace Skill
