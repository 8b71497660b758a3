#include "action/core/simple_actions.h"

#include "action/core/cast_action.h"
#include "action/internal/helpers.h"
#include "base/math/random.h"
#include "engine/scene/time.h"
#include "logic/animation/action_animation_comp.h"
#include "logic/object/creature_object.h"

namespace RoleAction::SubAction {

using Engine::Time;

bool EmptyAction::Run() { return true; }

EActionCancelType EmptyAction::Cancel(const Ref<IObjectAction>&) { return EActionCancelType::Cancel; }

void IdleAction::Begin() {
  PlayStand();
  m_lastPlayIdleAniTime = Time::time();
  m_FightChangeNotify.WithdrawAll();
  if (const auto owner = m_Owner.Lock()) {
    m_FightChangeNotify.Add(*owner, "FightChanged", {this, &IdleAction::OnFightChanged});
  }
}

bool IdleAction::Run() {
  if (m_randomIdleTime == 0.f) {
    StartInterval(10.f, 35.f);
  } else if (Time::time() - m_lastPlayIdleAniTime > m_randomIdleTime) {
    StartInterval(15.f, 30.f);
    if (const auto animation = Animation()) animation->PlayIdleAnimation();
  }
  return true;
}

void IdleAction::End() { m_FightChangeNotify.WithdrawAll(); }

void IdleAction::Recover() {
  m_FightChangeNotify.WithdrawAll();
  CreatureAction::Recover();
}

EActionCancelType IdleAction::Cancel(const Ref<IObjectAction>& newAction) {
  if (Cast<IdleAction>(newAction)) return EActionCancelType::DontCancelAndNoWait;
  CastAction::RequestPreAnimation(newAction);
  m_FightChangeNotify.WithdrawAll();
  return EActionCancelType::Cancel;
}

void IdleAction::StartInterval(float shortest, float longest) {
  m_randomIdleTime = Engine::Random::Range(shortest, longest);
  m_lastPlayIdleAniTime = Time::time();
}

/// A creature stands differently in a fight.
void IdleAction::OnFightChanged(const Any&, const Any&) { PlayStand(); }

void DieAction::SetData(const Vector3&) {}

void DieAction::Begin() {
  const auto animation = Animation();
  if (animation && m_isPlayDeathAni) animation->PlayDeathAnimation(false);
}

bool DieAction::Run() { return true; }

void DieAction::Recover() {
  CreatureAction::Recover();
  m_isPlayDeathAni = true;
}

EActionCancelType DieAction::Cancel(const Ref<IObjectAction>& newAction) {
  return IsExactly<ReviveAction>(newAction) ? EActionCancelType::Cancel : EActionCancelType::DontCancelAndNoWait;
}

void ReviveAction::Begin() {
  startTime = Time::time();
  if (const auto animation = Animation()) animation->PlayReviveAnimation();
}

bool ReviveAction::Run() { return Time::time() - startTime <= 1.f; }

EActionCancelType ReviveAction::Cancel(const Ref<IObjectAction>&) { return EActionCancelType::Cancel; }

}  // namespace RoleAction::SubAction
