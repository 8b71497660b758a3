/*
 * Null-tolerant control of a creature's animation speed, and a compact text form for floats.
 */
#include "action/internal/helpers.h"

#include "base/text/number.h"
#include "logic/animation/animation_component.h"
#include "logic/object/creature_object.h"

namespace RoleAction {

void SetAnimationSpeed(const Ref<CreatureObject>& creature, float factor) {
  if (!creature) return;
  if (const Ref<AnimationComponent> animation = creature->AnimComp()) animation->SetPlayAnimationSpeed(factor);
}

std::string ShortFloatText(float value) {
  // Infinities and NaN go to `Text::FromFloat`, which settles their spelling; 0.5f gives "0.5".
  return std::isfinite(value) ? fmt::format("{:.7G}", value) : Text::FromFloat(value);
}

}  // namespace RoleAction
