#pragma once

#include "logic/animation/action_animation_comp.h"

class PlayerObject;

/// How players stand, move, idle and flinch. While one rides, the mount component plays its clips instead, and this
/// keeps the head point on the mount's.
class PlayerAnimationComp final : public ActionAnimationComp {
 public:
  /// Whether `checkName` is `name` or, for a riding or flying animation, some mode's replacement of it.
  static bool CheckNameIsName(const std::string& checkName, const std::string& name);
  static bool IsRunAnimation(const std::string& name);
  static bool IsStand1Animation(const std::string& name);
  static bool IsStand2Animation(const std::string& name);
  static bool IsMountStandAnimation(const std::string& name);

  void Added() override;
  void LateUpdate() override;
  void Removed() override;

  PROPERTY std::string DefaultName() const override;
  void PlayStandAnimation() override;
  void PlayIdleAnimation() override;
  /// A player always runs.
  void PlayMoveAnimation(bool isRun) override;
  void AnimationEnd(const Ref<AnimationObject>& anim, const std::string& nowName, const std::string& preName,
                    WrapMode preWrapMode) override;

  bool IsUseMount() const;
  /// After a ride: back to standing or moving on foot.
  void RePlayMountAnimation();

  /// These two do nothing; scripts may patch them.
  void MountChange(const Any& value, const Any& param);
  void OnAnimationChanged(const Any& value, const Any& attachParam);

  /// The stand animation, only while it is being started.
  std::string nextAnimName;
  /// Has the head point measured again in the next late update.
  bool bUpdateHpPos = false;

 private:
  /// False when there is no mount with a head point.
  bool FollowMountHead(PlayerObject& player);

  Weak<PlayerObject> m_playerObject;
  Subscriptions m_playerSubscriptions;
};
