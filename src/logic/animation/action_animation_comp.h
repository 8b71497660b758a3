#pragma once

#include "logic/animation/animation_component.h"

/// The animation component of actors: their standard plays, and the way back from a one-shot.
class ActionAnimationComp : public AnimationComponent {
 public:
  void Removed() override;

  PROPERTY virtual std::string DefaultName() const;

  virtual void PlayStandAnimation();
  /// These two do nothing here.
  virtual void PlayIdleAnimation();
  virtual void PlayTalkAnimation();
  virtual void PlayMoveAnimation(bool isRun);
  virtual void PlayReviveAnimation();
  /// One of the two hits at random, and only for an actor that stands and is not frozen.
  virtual void PlayInjuredAnimation(bool ClearPreAnim);
  virtual void PlayDeathAnimation(bool ClearPreAnim);
  /// Plays it once, and then the previous animation.
  virtual void PlayOnceRecovery(std::string_view sAnimName, float fCrossTime);

  void AnimationEnd(const Ref<AnimationObject>& anim, const std::string& nowName, const std::string& preName,
                    WrapMode preWrapMode) override;
  void AnimationStart(const Ref<AnimationObject>& anim, const std::string& nowName,
                      const std::string& newName) override;

 protected:
  static constexpr float kFadeTime = 0.1f;

  NATIVE static bool IsStanding(std::string_view name);
  /// Through the owner, whose class may have a say. Does nothing without one.
  NATIVE void PlayOnOwner(std::string_view name, float fadeTime, WrapMode wrapMode, bool clearPrevious = false);

  bool m_bIsRecovery = false;
};
