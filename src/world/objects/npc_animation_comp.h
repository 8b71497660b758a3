#pragma once

#include "logic/animation/action_animation_comp.h"

class NpcObject;

/// How NPCs and monsters stand, move, idle, talk and flinch.
class NpcAnimationComp final : public ActionAnimationComp {
 public:
  void Added() override;
  void Removed() override;

  PROPERTY std::string DefaultName() const override;
  void PlayStandAnimation() override;
  void PlayIdleAnimation() override;
  void PlayTalkAnimation() override;
  void PlayMoveAnimation(bool isRun) override;
  void PlayInjuredAnimation(bool ClearPreAnim) override;
  void AnimationEnd(const Ref<AnimationObject>& anim, const std::string& nowName, const std::string& preName,
                    WrapMode preWrapMode) override;

 private:
  /// A model that lacks one of running and walking uses the other.
  void OnAnimationClipIsNull(const Any& value, const Any& param);
  bool IsFighting() const;

  Weak<NpcObject> m_npcObject;
  Subscriptions m_npcSubscriptions;
};
