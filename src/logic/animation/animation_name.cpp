#include "logic/animation/animation_name.h"

#include "engine/animation/animator.h"

// Hashing a name costs less than looking it up in a cache would.
int EAnimationName::GetStateId(std::string_view stateName) { return Engine::Animator::StringToHash(stateName); }

bool EAnimationName::AnimatorHasState(const Ref<Engine::Animator>& animator, std::string_view stateName, int layer) {
  return animator && layer == 0 && !stateName.empty() && animator->HasState(GetStateId(stateName));
}
