/*
 * Gives actors their standard plays and decides what follows when one ends. Plays go out through
 * the owner; the notices of start and end come back to `AnimationStart` and `AnimationEnd`, and
 * the latter picks the next play.
 */
#include "logic/animation/action_animation_comp.h"

#include "base/math/random.h"
#include "logic/animation/animation_name.h"

namespace {

using Name = EAnimationName;

bool IsInjured(std::string_view name) { return name == Name::Injured1 || name == Name::Injured2; }

}  // namespace

void ActionAnimationComp::Removed() {
  AnimationComponent::Removed();
  m_bIsRecovery = false;
}

std::string ActionAnimationComp::DefaultName() const { return m_AnimObject ? m_AnimObject->GetDefaultName() : ""; }

void ActionAnimationComp::PlayStandAnimation() { PlayOnOwner(Name::Stand1, kFadeTime, WrapMode::Loop); }
void ActionAnimationComp::PlayIdleAnimation() {}
void ActionAnimationComp::PlayTalkAnimation() {}
void ActionAnimationComp::PlayMoveAnimation(bool isRun) {
  PlayOnOwner(isRun ? Name::Run : Name::Walk, 0.f, WrapMode::Loop);
}
void ActionAnimationComp::PlayReviveAnimation() { PlayStandAnimation(); }

void ActionAnimationComp::PlayInjuredAnimation(bool ClearPreAnim) {
  // An injury may follow another, so repeated hits show, but a walk or any other play is not
  // interrupted.
  if (m_AniSpeed == 0.f || !(IsStanding(m_AnimName) || IsInjured(m_AnimName))) return;
  PlayOnOwner(Engine::Random::value() > 0.5f ? Name::Injured1 : Name::Injured2, kFadeTime, WrapMode::Once,
              ClearPreAnim);
}

void ActionAnimationComp::PlayDeathAnimation(bool ClearPreAnim) {
  PlayOnOwner(Name::Death, kFadeTime, WrapMode::Once, ClearPreAnim);
}

void ActionAnimationComp::PlayOnceRecovery(std::string_view sAnimName, float fCrossTime) {
  PlayOnOwner(sAnimName, fCrossTime, WrapMode::Once);
  m_bIsRecovery = true;  // afterwards, since every start clears it
}

void ActionAnimationComp::AnimationEnd(const Ref<AnimationObject>&, const std::string& nowName,
                                       const std::string& preName, WrapMode preWrapMode) {
  // Read and cleared in one step, so the return to the previous animation happens once and takes
  // precedence over the cases below.
  if (std::exchange(m_bIsRecovery, false)) {
    PlayOnOwner(preName, 0.f, WrapMode::Once);
  } else if (IsInjured(nowName)) {
    // After `Stand1`, `Injured1`, `Injured2` the previous name is `Injured1`; going back to it
    // would replay the hit, so the actor stands instead.
    PlayOnOwner(IsInjured(preName) ? Name::Stand1 : preName, kFadeTime, preWrapMode);
  } else if (nowName == Name::Getup) {
    PlayOnOwner(Name::Stand1, kFadeTime, WrapMode::Loop);
  }
}

void ActionAnimationComp::AnimationStart(const Ref<AnimationObject>&, const std::string&, const std::string&) {
  // Another animation that starts during the one-shot cancels the way back.
  m_bIsRecovery = false;
}

bool ActionAnimationComp::IsStanding(std::string_view name) {
  return name == Name::Stand1 || name == Name::Stand2 || name == Name::Idle1;
}

void ActionAnimationComp::PlayOnOwner(std::string_view name, float fadeTime, WrapMode wrapMode, bool clearPrevious) {
  if (const auto owner = m_AnimObject.Lock()) owner->PlayAnimation(name, fadeTime, wrapMode, clearPrevious);
}
