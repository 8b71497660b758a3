/*
 * Checks a list of states once, at construction, and then answers lookups by hash. `m_hashes` runs
 * parallel to `m_states`, so a position in one is valid in the other.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "engine/animation/animator.h"

namespace Engine {

AnimatorController::AnimatorController(std::vector<AnimatorState> states) : m_states(std::move(states)) {
  for (const AnimatorState& state : m_states) {
    const int hash = Animator::StringToHash(state.name);
    // `IndexOf` sees only the hashes added so far, so a match is an earlier state with the same
    // hash.
    if (hash == 0 || IndexOf(hash) >= 0) throw InvalidArgument("\"{}\" cannot name one more state", state.name);
    m_hashes.push_back(hash);
  }
  // A second pass, because `next` may name a state further down the list.
  for (const AnimatorState& state : m_states) {
    if (!state.next.empty() && IndexOf(Animator::StringToHash(state.next)) < 0) {
      throw InvalidArgument("the state \"{}\" leads to the unknown state \"{}\"", state.name, state.next);
    }
  }
}

std::vector<Ref<AnimationClip>> AnimatorController::animationClips() const {
  std::vector<Ref<AnimationClip>> clips;
  for (const AnimatorState& state : m_states) {
    if (state.clip && std::ranges::find(clips, state.clip) == clips.end()) clips.push_back(state.clip);
  }
  return clips;
}

int AnimatorController::IndexOf(int stateHash) const {
  const auto found = std::ranges::find(m_hashes, stateHash);
  return found == m_hashes.end() ? -1 : static_cast<int>(found - m_hashes.begin());
}

}  // namespace Engine
