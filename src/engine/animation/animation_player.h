#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace Engine {

class Renderer;
class Rig;

/// What `Animator` and `ClipPlayer` share: a turn in the frame's animation step, and the nodes below as bones.
class AnimationPlayer : public Component {
 public:
  ~AnimationPlayer() override;

  /// The frame's animation step: moves every running player on and poses its bones.
  NATIVE static void AdvanceAll(float deltaTime);

 protected:
  AnimationPlayer();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Rig& rig();
  /// Whether a camera saw one of the renderers below in the last frame. True when there are none.
  bool IsSeen();

 private:
  virtual void Advance(float deltaTime) = 0;
  /// Asks for the memory that posing reads, in steps that each read only what the step before asked for: 0, its rig;
  /// 1, the rig's lists.
  void AskAhead(int step) const;

  std::unique_ptr<Rig> m_rig;
  /// The renderer found last. Asked of every player every frame, it is not locked: the link only tells whether the
  /// renderer is still there, which on this thread, where renderers are destroyed, is enough to read it.
  struct LastSeen {
    Weak<Renderer> link;
    Renderer* renderer = nullptr;

    explicit operator bool() const { return static_cast<bool>(link); }
  } m_lastSeen;
  size_t m_runningIndex = 0;
};

}  // namespace Engine
