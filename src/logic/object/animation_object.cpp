/*
 * Finds the animator or clip player inside the body that a world object is given, and passes play
 * requests on to its animation component, which stays while bodies change. Attaching a body lets
 * go of the old player before a new one is looked for, so either player pointer may be null and is
 * tested before use. The culling modes live in the object and are applied again to each player
 * that is found. Clips looked up on an animator are cached for as long as that animator is held.
 */
#include "logic/object/animation_object.h"

#include "core/log/log_system.h"
#include "engine/scene/node.h"
#include "logic/animation/animation_component.h"
#include "logic/animation/animation_name.h"

using namespace Engine;

AnimationObject::AnimationObject() { m_eClass = "Animation"; }

void AnimationObject::Init() {
  LogicObjectBase::Init();
  if (m_animComp) AddComponent(m_animComp->_CompType(), m_animComp);
}

void AnimationObject::Release() {
  const Ref<AnimationObject> self = this;
  // The component is reset and removed before the base release, while the player pointers are
  // still held. `m_animComp` itself stays set, so the next `Init` can add it again.
  if (const Ref<AnimationComponent> component = m_animComp) {
    component->ResetStandAnimation();
    RemoveComponent(component->_CompType());
  }
  LogicObjectBase::Release();
  // These go straight to the fields, not through the setters, so a player that is still held keeps
  // its modes. `FindPlayers` applies the fields to the next one.
  m_cullType = kDefaultCullType;
  m_cullMode = kDefaultCullMode;
  ForgetPlayers();
}

void AnimationObject::Destory() {
  ForgetPlayers();
  m_animComp = nullptr;
  LogicObjectBase::Destory();
}

void AnimationObject::SetAttachGameObject(const Ref<Node>& go) {
  LogicObjectBase::SetAttachGameObject(go);
  ForgetPlayers();
  if (m_RenderObject && m_MainBody) FindPlayers();
}

void AnimationObject::set_Visible(bool visible) {
  const bool wasHidden = !m_bVisible;
  LogicObjectBase::set_Visible(visible);
  // Only a change from hidden to shown restarts anything, and the flag is read again because the
  // base call may notify listeners that hide the object. A name that is not empty also proves that
  // `m_animComp` is set, which the branches below rely on.
  if (!wasHidden || !m_bVisible || AnimName().empty()) return;
  if (m_Animator) {
    AnimationComponent::Play(m_Animator, AnimName(), 0.f);
    m_animComp->set_CurAnimatorState(m_Animator->currentState());
  } else if (m_Animation && m_Animation->GetClip(AnimName())) {
    m_animComp->set_CurQueuedAnimationState(m_Animation->CrossFadeQueued(AnimName(), 0.f, QueueMode::PlayNow));
  }
}

void AnimationObject::set_AnimCullType(AnimationCullingType type) {
  m_cullType = type;
  if (m_Animation) m_Animation->set_cullingType(type);
}

void AnimationObject::set_AnimatorCullMode(AnimatorCullingMode mode) {
  m_cullMode = mode;
  if (m_Animator) m_Animator->set_cullingMode(mode);
}

void AnimationObject::PlayAnimation(std::string_view sName, float fFadeTime, WrapMode wrapMode, bool ClearPreAnim) {
  if (const auto component = m_animComp) component->PlayAnimation(sName, fFadeTime, wrapMode, ClearPreAnim);
}

void AnimationObject::PlayBackAnimation(std::string_view sName, float fFadeTime, WrapMode wrapMode, bool ClearPreAnim) {
  if (const auto component = m_animComp) component->PlayBackAnimation(sName, fFadeTime, wrapMode, ClearPreAnim);
}

void AnimationObject::PauseAnimation(bool clearName) {
  if (clearName) set_AnimName("");
  if (m_Animator) {
    // Remembered so that `ForgetPlayers` can switch the animator on again if the body is let go
    // while paused.
    m_pausedAnimator = true;
    m_Animator->set_enabled(false);
  } else if (m_Animation) {
    m_Animation->Stop();
  }
}

void AnimationObject::PlayAnimation() {
  if (m_Animator) {
    m_Animator->set_enabled(true);
  } else if (m_Animation) {
    m_Animation->Play();
  }
}

bool AnimationObject::IsAnimationPlay() const {
  return m_Animator ? m_Animator->isActiveAndEnabled() : m_Animation && m_Animation->isPlaying();
}

bool AnimationObject::ExsitAnimation(std::string_view aniName) {
  return EAnimationName::AnimatorHasState(m_Animator, aniName, 0) || (m_Animation && GetAnimationClip(aniName));
}

Ref<AnimationClip> AnimationObject::GetAnimationClip(std::string_view name) {
  if (!m_Animator) return m_Animation ? m_Animation->GetClip(name) : nullptr;
  if (const auto cached = acs.find(name); cached != acs.end()) return cached->second;
  const Ref<AnimationClip> clip = FindControllerClip(name);
  // A missing clip is cached as null too, so a second request for that name neither walks the
  // controller's states nor logs a missing controller again. Clip players are asked directly and
  // don't use the cache.
  acs.emplace(name, clip);
  return clip;
}

float AnimationObject::GetClipLength(std::string_view clipName) {
  const Ref<AnimationClip> clip = GetAnimationClip(clipName);
  return clip ? clip->length() : 0.f;
}

std::string AnimationObject::GetDefaultName() const {
  if (m_Animator) return EAnimationName::Stand1;
  return m_Animation && m_Animation->clip() ? m_Animation->clip()->name() : "";
}

void AnimationObject::AddAniClip(AnimationClip& clip, const std::string& clipName) {
  if (m_Animation) m_Animation->AddClip(clip, clipName);
}

void AnimationObject::RemoveAniClip(const AnimationClip& clip) {
  if (m_Animation) m_Animation->RemoveClip(clip);
}

std::string_view AnimationObject::AnimName() const { return m_animComp ? m_animComp->AnimName() : ""; }

void AnimationObject::set_AnimName(std::string_view name) {
  if (m_animComp) m_animComp->set_AnimName(name);
}

std::string_view AnimationObject::PreAnimName() const { return m_animComp ? m_animComp->PreAnimName() : ""; }

bool AnimationObject::LockAnimation() const { return m_animComp && m_animComp->LockAnimation(); }

void AnimationObject::set_LockAnimation(bool locked) {
  if (m_animComp) m_animComp->set_LockAnimation(locked);
}

Ref<ClipState> AnimationObject::CurQueuedAnimationState() const {
  return m_animComp ? m_animComp->CurQueuedAnimationState() : nullptr;
}

AnimatorStateInfo AnimationObject::CurAnimatorState() const {
  return m_animComp ? m_animComp->CurAnimatorState() : AnimatorStateInfo{};
}

void AnimationObject::FindPlayers() {
  // Expects both pointers to be null, as `ForgetPlayers` leaves them: when an animator is found,
  // `m_Animation` is not touched, and that keeps the two from being set together.
  m_Animator = m_MainBody->GetComponentInChildren<Animator>();
  if (m_Animator) {
    m_Animator->set_keepStateWhileOff(true);
  } else {
    m_Animation = m_MainBody->GetComponentInChildren<ClipPlayer>();
  }
  set_AnimatorCullMode(m_cullMode);
  set_AnimCullType(m_cullType);
}

void AnimationObject::ForgetPlayers() {
  // The body's next user must not inherit a pause.
  if (std::exchange(m_pausedAnimator, false) && m_Animator) m_Animator->set_enabled(true);
  m_Animator = nullptr;
  m_Animation = nullptr;
  acs.clear();
}

Ref<AnimationClip> AnimationObject::FindControllerClip(std::string_view name) const {
  if (!m_Animator->controller()) {
    LogSystem::LogError("{} 资源错误, Animator上没有动画Controller组件!!!", m_MainBody->name());
    return nullptr;
  }
  for (const AnimatorState& state : m_Animator->controller()->states()) {
    // Compares the clip's own name, not the state's, and the first match wins. States without a
    // clip are passed over.
    if (state.clip && state.clip->name() == name) return state.clip;
  }
  return nullptr;
}
