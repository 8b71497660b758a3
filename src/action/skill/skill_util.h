#pragma once

#include "base/math/vector.h"
#include "base/ref.h"

class CreatureObject;

namespace Skill {

class SkillScriptData;

class SkillUtil {
 public:
  /// Whether the skill reaches its target creature, or without one the point. A direct-release skill pulls a point that
  /// is too far into range.
  static bool JudgeAttackDistance(const Ref<CreatureObject>& releaser, const Ref<SkillScriptData>& skillData,
                                  const Ref<CreatureObject>& target, Vector3& vTargetPos);
};

}  // namespace Skill

using Skill::SkillUtil;
