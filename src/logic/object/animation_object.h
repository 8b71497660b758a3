#pragma once

#include <map>

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "logic/object/logic_object_base.h"

class AnimationComponent;

/// A world object whose body is animated: by an animator, or failing that by a clip player. Requests to play go to its
/// animation component, and do nothing without one.
class AnimationObject : public LogicObjectBase {
 public:
  AnimationObject();

  void Init() override;
  void Release() override;
  void Destory() override;
  void SetAttachGameObject(const Ref<Engine::Node>& go) override;
  /// Showing it again restarts the current animation.
  void set_Visible(bool visible) override;
  PROPERTY bool Visible() const override { return m_bVisible; }

  /// Set it before `Init`, which adds it to the components. It serves every use of the object.
  PROPERTY const Ref<AnimationComponent>& AnimComp() const { return m_animComp; }
  void set_AnimComp(const Ref<AnimationComponent>& component) { m_animComp = component; }
  /// At most one of these two is present.
  const Ref<Engine::ClipPlayer>& GetAnimation() const { return m_Animation; }
  const Ref<Engine::Animator>& GetAnimator() const { return m_Animator; }
  PROPERTY Engine::AnimationCullingType AnimCullType() const { return m_cullType; }
  void set_AnimCullType(Engine::AnimationCullingType type);
  PROPERTY Engine::AnimatorCullingMode AnimatorCullMode() const { return m_cullMode; }
  void set_AnimatorCullMode(Engine::AnimatorCullingMode mode);

  virtual void PlayAnimation(std::string_view sName, float fFadeTime, Engine::WrapMode wrapMode, bool ClearPreAnim);
  void PlayBackAnimation(std::string_view sName, float fFadeTime, Engine::WrapMode wrapMode, bool ClearPreAnim);
  /// Switches the animator off, or stops the clip player.
  void PauseAnimation(bool clearName);
  /// Switches the animator on, or starts the clip player's default clip.
  void PlayAnimation();
  bool IsAnimationPlay() const;

  /// Whether the body can play it.
  bool ExsitAnimation(std::string_view aniName);
  Ref<Engine::AnimationClip> GetAnimationClip(std::string_view name);
  Ref<Engine::AnimationClip> GetItem(std::string_view name) { return GetAnimationClip(name); }
  /// In seconds; 0 for a missing clip.
  float GetClipLength(std::string_view clipName);
  /// Empty without a body.
  std::string GetDefaultName() const;
  /// These two are for a clip player only.
  void AddAniClip(Engine::AnimationClip& clip, const std::string& clipName);
  void RemoveAniClip(const Engine::AnimationClip& clip);

  // Views of the animation component.
  PROPERTY std::string_view AnimName() const;
  void set_AnimName(std::string_view name);
  PROPERTY std::string_view PreAnimName() const;
  PROPERTY bool LockAnimation() const;
  void set_LockAnimation(bool locked);
  PROPERTY Ref<Engine::ClipState> CurQueuedAnimationState() const;
  PROPERTY Engine::AnimatorStateInfo CurAnimatorState() const;

 protected:
  Ref<AnimationComponent> m_animComp;
  Ref<Engine::ClipPlayer> m_Animation;
  Ref<Engine::Animator> m_Animator;

 private:
  static constexpr auto kDefaultCullType = Engine::AnimationCullingType::BasedOnRenderers;
  static constexpr auto kDefaultCullMode = Engine::AnimatorCullingMode::CullUpdateTransforms;

  void FindPlayers();
  void ForgetPlayers();
  Ref<Engine::AnimationClip> FindControllerClip(std::string_view name) const;

  Engine::AnimationCullingType m_cullType = kDefaultCullType;
  Engine::AnimatorCullingMode m_cullMode = kDefaultCullMode;
  /// The animator's clips that were asked for, missing ones too.
  std::map<std::string, Ref<Engine::AnimationClip>, std::less<>> acs;
  bool m_pausedAnimator = false;
};
