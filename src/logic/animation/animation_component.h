#pragma once

#include "logic/message/subscriptions.h"
#include "logic/object/animation_object.h"

/// Plays its owner's animations on either kind of player, and reports on the owner's bus: "AnimationStart" before a
/// play, "AnimationChanged" after it, "AnimationClipIsNull" in place of it, and "AnimationEnd" in every frame in which
/// a one-shot is over and nothing else has been played. A request made before the body has loaded starts when it
/// arrives.
class AnimationComponent : public ComponentBase {
 public:
  using WrapMode = Engine::WrapMode;

  void Added() override;
  void Update() override;
  void Removed() override;

  /// Setting it plays nothing.
  PROPERTY std::string_view AnimName() const { return m_AnimName; }
  void set_AnimName(std::string_view name) { m_AnimName = name; }
  /// From before the last switch.
  PROPERTY std::string_view PreAnimName() const { return m_PreAnimName; }
  /// While it is locked, requests to play are ignored.
  PROPERTY bool LockAnimation() const { return m_bLockAnimation; }
  void set_LockAnimation(bool locked) { m_bLockAnimation = locked; }
  /// The copy that a clip player made for the last restart, while it plays. Only a lease is kept, so that the player
  /// can reuse the copy once it has stopped.
  PROPERTY Ref<Engine::ClipState> CurQueuedAnimationState() const { return m_curQueuedAnimationState.Lock(); }
  void set_CurQueuedAnimationState(const Ref<Engine::ClipState>& state) { m_curQueuedAnimationState = state; }
  /// An animator's state right after the last restart.
  PROPERTY Engine::AnimatorStateInfo CurAnimatorState() const { return m_curAnimatorState; }
  void set_CurAnimatorState(const Engine::AnimatorStateInfo& state) { m_curAnimatorState = state; }

  /// Fades over to another animation. The current one, or any with `ClearPreAnim`, restarts. The wrap mode counts for
  /// clip players only.
  virtual void PlayAnimation(std::string_view sName, float fFadeTime, WrapMode wrapMode, bool ClearPreAnim);
  /// The same backwards, until the next forward play. The current one restarts only with `ClearPreAnim`.
  void PlayBackAnimation(std::string_view sName, float fFadeTime, WrapMode wrapMode, bool ClearPreAnim);
  /// Plays the request that was kept for a new body.
  void RePlayerAnimation();
  /// For whoever has carried the animation over to a new body by itself: it is not restarted.
  NATIVE void AdoptPlayingState(const Ref<Engine::ClipState>& state);
  /// Puts an animator in its standing pose.
  void ResetStandAnimation();

  /// Negative while playing backwards.
  virtual float GetPlayAnimationSpeed() const;
  /// 0 holds the pose. A negative factor is ignored.
  virtual void SetPlayAnimationSpeed(float fSpeedFactor);
  virtual void ReSetPlayAnimationSpeed();

  virtual void AnimationEnd(const Ref<AnimationObject>& anim, const std::string& nowName, const std::string& preName,
                            WrapMode preWrapMode);
  virtual void AnimationStart(const Ref<AnimationObject>& anim, const std::string& nowName, const std::string& newName);

  /// These two leave an inactive animator alone. `Play` first completes a fade that is under way.
  static void Play(const Ref<Engine::Animator>& animator, std::string_view name, float fadetime);
  static void CrossFade(const Ref<Engine::Animator>& animator, std::string_view name, float fadetime);

 protected:
  Weak<AnimationObject> m_AnimObject;
  std::string m_AnimName;
  std::string m_PreAnimName;
  float m_AniSpeed = 1.f;

 private:
  struct Request {
    std::string name;
    float fadeTime = 0.f;
    WrapMode wrapMode = WrapMode::Default;
    bool clearPrevious = false;
  };

  void OnMainBodyAttached2(const Any& value, const Any& attachParam);
  void OnMainBodyReplace(const Any& value, const Any& attachParam);
  void OnAnimationEnd(const Any& value, const Any& attachParam);
  void OnAnimationStart(const Any& value, const Any& attachParam);

  bool CheckExists(AnimationObject& owner, std::string_view name);
  void StopPlayingBackwards();
  /// Makes the request's clip state the current one and posts "AnimationStart". False when a listener took the body
  /// away.
  bool BeginPlay(AnimationObject& owner, std::string_view leftName, const Request& request);
  void EndPlay(AnimationObject& owner, const Request& request, bool restarted);
  void Switch(AnimationObject& owner, const Request& request);
  void Restart(AnimationObject& owner, const Request& request);
  bool HasEnded(const AnimationObject& owner) const;

  Request m_deferred;
  float playTime = 0.f;  ///< of the last switch or restart
  Ref<Engine::ClipState> m_CurAnimState;
  Ref<Engine::ClipState> m_PreAnimState;
  Lease<Engine::ClipState> m_curQueuedAnimationState;
  Engine::AnimatorStateInfo m_curAnimatorState;
  bool m_bLockAnimation = false;
  bool m_bIsPlayback = false;
  Subscriptions m_subscriptions;
};
