#pragma once

#include "engine/animation/animation_clip.h"

namespace Engine {

/// One state of an `AnimatorController`.
struct AnimatorState {
  STORED std::string name;
  /// May be missing: the state then lasts a second and moves nothing.
  STORED Ref<AnimationClip> clip;
  STORED bool loop = false;
  STORED float speed = 1.f;
  /// The state that follows by itself once the normalised time reaches `exitTime`; empty for none.
  STORED std::string next;
  STORED float exitTime = 1.f;
  /// How long the fade to `next` takes, in lengths of this state.
  STORED float exitFade = 0.f;
};

/// The states that an `Animator` can be in. It starts in the first.
class AnimatorController final : public Asset {
 public:
  /// Throws for an empty name, for two names with one hash, and for a `next` that is not among the states.
  explicit AnimatorController(std::vector<AnimatorState> states);

  PROPERTY const std::vector<AnimatorState>& states() const { return m_states; }
  /// Each clip once, in the order of the states.
  PROPERTY std::vector<Ref<AnimationClip>> animationClips() const;

  /// -1 when no state has that hash.
  NATIVE int IndexOf(int stateHash) const;
  NATIVE int HashAt(int index) const { return m_hashes[index]; }

 private:
  std::vector<AnimatorState> m_states;
  std::vector<int> m_hashes;
};

}  // namespace Engine
