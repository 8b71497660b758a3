/*
 * Chooses an NPC's clips from its fight state, its class type and the clip that is playing, and
 * starts them through `PlayOnOwner`. `Added` ties the component to its NPC and subscribes to the
 * notice of a missing clip, and `Removed` undoes both. Clips that play once lead back to standing
 * through `AnimationEnd`.
 */
#include "world/objects/npc_animation_comp.h"

#include "base/math/random.h"
#include "logic/animation/animation_name.h"
#include "logic/message/logic_notify_data.h"
#include "world/objects/npc_object.h"

namespace {

using Name = EAnimationName;

// Compared with a random draw: 0.2 interrupts the attack, 0.5 does not.
constexpr float kFlinchChanceWhileAttacking = 0.35f;

}  // namespace

void NpcAnimationComp::Added() {
  ActionAnimationComp::Added();
  m_npcObject = Cast<NpcObject>(Owner());
  m_npcSubscriptions.Add(*Owner(), NotifyMessage::AnimationClipIsNull,
                         {this, &NpcAnimationComp::OnAnimationClipIsNull});
}

void NpcAnimationComp::Removed() {
  ActionAnimationComp::Removed();
  m_npcSubscriptions.WithdrawAll();
  m_npcObject = nullptr;
}

std::string NpcAnimationComp::DefaultName() const { return Name::Stand1; }

void NpcAnimationComp::PlayStandAnimation() {
  // Only the class type `Npc` has a fighting stance. One that a script has set to `Monster` keeps
  // `Stand1` in a fight.
  const bool ready = IsFighting() && m_npcObject->ClassType() == ELogicalClass::Npc;
  PlayOnOwner(ready ? Name::Stand2 : Name::Stand1, kFadeTime, WrapMode::Loop);
}

void NpcAnimationComp::PlayIdleAnimation() {
  const Ref<NpcObject> npc = m_npcObject.Lock();
  if (!npc || npc->IsFight() || !npc->IsCanPlayIdle()) return;
  // A talk is not interrupted, and a model without the idle clip is left as it is.
  if (m_AnimName != Name::Talk && npc->ExsitAnimation(Name::Idle1)) PlayOnOwner(Name::Idle1, kFadeTime, WrapMode::Once);
}

void NpcAnimationComp::PlayTalkAnimation() {
  if (!IsFighting() && m_AnimName != Name::Talk) PlayOnOwner(Name::Talk, kFadeTime, WrapMode::Once);
}

void NpcAnimationComp::PlayMoveAnimation(bool isRun) {
  if (m_AnimName != (isRun ? Name::Run : Name::Walk)) PlayOnOwner(Name::Walk, kFadeTime, WrapMode::Loop);
}

void NpcAnimationComp::PlayInjuredAnimation(bool ClearPreAnim) {
  // At speed 0 the current clip is held, and a flinch would replace it.
  if (m_AniSpeed == 0.f) return;
  // An attack is interrupted by chance, while a standing or already flinching NPC always flinches.
  // During other clips the hit does not show.
  const bool flinches = m_AnimName == Name::Attack1 ? Engine::Random::value() < kFlinchChanceWhileAttacking
                                                    : IsStanding(m_AnimName) || m_AnimName == Name::Injured1;
  if (flinches) PlayOnOwner(Name::Injured1, kFadeTime, WrapMode::Once, ClearPreAnim);
}

void NpcAnimationComp::AnimationEnd(const Ref<AnimationObject>& anim, const std::string& nowName,
                                    const std::string& preName, WrapMode preWrapMode) {
  ActionAnimationComp::AnimationEnd(anim, nowName, preName, preWrapMode);
  // Comes after the base handling, so that the stand is the last clip asked for.
  if (nowName == Name::Idle1 || nowName == Name::Talk || nowName == Name::Create) PlayStandAnimation();
}

void NpcAnimationComp::OnAnimationClipIsNull(const Any& value, const Any&) {
  const std::string& missing = value.As<Ref<LogicNotifyData2>>()->playAnimName;
  if (missing != Name::Run && missing != Name::Walk) return;
  const std::string& other = missing == Name::Run ? Name::Walk : Name::Run;
  // The other clip must exist: for a model with neither, asking would bring the same notice back,
  // from `Run` to `Walk` and round again.
  if (m_AnimObject && m_AnimObject->ExsitAnimation(other)) PlayOnOwner(other, kFadeTime, WrapMode::Loop);
}

bool NpcAnimationComp::IsFighting() const { return m_npcObject && m_npcObject->IsFight(); }
