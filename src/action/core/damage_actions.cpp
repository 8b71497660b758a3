/*
 * Carries the victim of a hit to a set point in a set time, by a slide or by a throw. `SetData`
 * must come before `Begin`, which notes the start time and place. `Run` then works out the
 * position from the time passed and returns false when it is over, and `End` puts the victim on
 * the destination. The slides share `Slide`, while a throw adds up its speed in steps and hands
 * its position on to a throw that interrupts it.
 */
#include "action/core/damage_actions.h"

#include "action/core/movement_action.h"
#include "action/core/simple_actions.h"
#include "action/internal/helpers.h"
#include "engine/scene/time.h"
#include "logic/animation/action_animation_comp.h"
#include "logic/animation/animation_name.h"
#include "logic/animation/slow_anim_component.h"
#include "logic/object/creature_object.h"

namespace RoleAction::SubAction {
namespace {

constexpr float kFreezeTime = 0.1f;
constexpr float kSettleTime = 0.2f;

}  // namespace

std::string DamageAction::__Type() const { throw InvalidOperation("Get damage action type error."); }

void DamageAction::SetData(bool isLocal, const Vector3& vPos, float time) {
  m_bisLocal = isLocal;
  m_vToPos = vPos;
  m_fDuration = time;
}

void DamageAction::Begin() {
  m_fBeginTime = Engine::Time::time();
  m_vStartPos = m_Owner->GetPosition();
}

bool DamageAction::Run() { return false; }

EActionCancelType DamageAction::Cancel(const Ref<IObjectAction>&) { return EActionCancelType::Cancel; }

float DamageAction::Elapsed() const { return Engine::Time::time() - m_fBeginTime; }

void DamageAction::PlayInjured() const {
  if (const auto animation = Animation()) animation->PlayInjuredAnimation(false);
}

bool DamageAction::Slide() {
  // Written so that zero, a negative time and NaN are all caught here, before the division below.
  if (!(m_fDuration > 0.f)) {
    PlaceAtDestination();
    return false;
  }
  const float progress = Elapsed() / m_fDuration;
  if (progress > 1.f) return false;
  m_Owner->SetPosition(OnGround(Vector3::Lerp(m_vStartPos, m_vToPos, progress)));
  return true;
}

void DamageAction::PlaceAtDestination() {
  m_vToPos = OnGround(m_vToPos);
  m_Owner->SetPosition(m_vToPos);
}

EActionCancelType DamageAction::AnswerWhileSliding(const Ref<IObjectAction>& newAction) const {
  if (Cast<DamageAction>(newAction) || IsExactly<DieAction>(newAction)) return EActionCancelType::Cancel;
  return AnswerToOwnWill(newAction);
}

EActionCancelType DamageAction::AnswerToOwnWill(const Ref<IObjectAction>& newAction) const {
  return !m_bisLocal && IsExactly<MovementAction>(newAction) ? EActionCancelType::Cancel
                                                             : EActionCancelType::DontCancel;
}

void DamageBeatBackAction::Begin() {
  DamageAction::Begin();
  PlayInjured();
}

bool DamageBeatBackAction::Run() {
  if (Slide()) return true;
  // After a slide of 0.3 s the pose is held until 0.4 s have passed. Meanwhile the victim stays at
  // the last step of the slide, until `End` places it.
  if (!(Elapsed() - m_fDuration <= kFreezeTime)) return false;
  if (!std::exchange(m_bIsFiexd, true)) SetAnimationSpeed(m_Owner.Lock(), 0.f);
  return true;
}

void DamageBeatBackAction::End() {
  PlaceAtDestination();
  Thaw();
}

void DamageBeatBackAction::Recover() {
  Thaw();
  DamageAction::Recover();
}

EActionCancelType DamageBeatBackAction::Cancel(const Ref<IObjectAction>& newAction) {
  // Thaws even when the answer is a refusal; the next `Run` within the hold freezes the pose
  // again.
  Thaw();
  return AnswerWhileSliding(newAction);
}

void DamageBeatBackAction::Thaw() {
  if (std::exchange(m_bIsFiexd, false)) SetAnimationSpeed(m_Owner.Lock(), 1.f);
}

void DamageConvergeAction::Begin() {
  DamageAction::Begin();
  PlayInjured();
}

bool DamageConvergeAction::Run() { return Slide(); }

void DamageConvergeAction::End() { PlaceAtDestination(); }

EActionCancelType DamageConvergeAction::Cancel(const Ref<IObjectAction>& newAction) {
  return AnswerWhileSliding(newAction);
}

void DamageFlyAction::SetData(bool isLocal, const Vector3& vPos, float time) {
  SetData(isLocal, vPos, time, 0.f, 0.f, 0.f, 0.f, false);
}

void DamageFlyAction::SetData(bool isLocal, const Vector3& vPos, float time, float timeOffset, float layTime,
                              float yAngleOffset, float, bool isForceBackToTargetPos) {
  // With a time of 0.5, an offset of 0.1 and a lay time of 1, the flight ends at 0.6 s and the
  // action at 1.6 s. `m_layTime` holds that end until `Begin` turns it into the moment to get up.
  m_flyTime = time + timeOffset;
  m_layTime = m_flyTime + layTime;
  DamageAction::SetData(isLocal, vPos, m_layTime);
  m_yAngleOffset = yAngleOffset;
  m_isForceBackToTargetPos = isForceBackToTargetPos;
  m_needGetUp = true;
}

void DamageFlyAction::Begin() {
  DamageAction::Begin();
  // Getting up is timed to finish with the action: for a total of 1.6 s and a clip of 0.9 s it
  // starts at 0.7 s, but never before the flight is over.
  m_layTime = std::max(m_fDuration - m_Owner->GetClipLength(EAnimationName::Getup), m_flyTime);
  m_isGetUp = false;
  PlayFall();
  // Zero means that no throw was interrupted. This replaces the start that the base has just
  // noted, and must precede `FaceBack` and `Launch`, which both use it.
  if (m_lastCancelPos != Vector3::zero) m_vStartPos = std::exchange(m_lastCancelPos, Vector3::zero);
  if (m_isForceBackToTargetPos) FaceBack();
  Launch();
}

bool DamageFlyAction::Run() {
  m_passTime = Elapsed();
  if (!(m_passTime <= m_fDuration)) return false;
  if (m_passTime > m_layTime && !std::exchange(m_isGetUp, true) && m_needGetUp) {
    if (const auto animation = Animation()) animation->PlayReviveAnimation();
  }
  m_passTime <= m_flyTime ? Fly() : Settle();
  return true;
}

void DamageFlyAction::End() { PlaceAtDestination(); }

void DamageFlyAction::Recover() {
  DamageAction::Recover();
  m_lastCancelPos = tempPos = flyEndPos = Vector3::zero;
  m_passTime = 0.f;
}

// A knockback or a pull does not break into a throw; it gets the same refusal as an action that no
// hit caused.
EActionCancelType DamageFlyAction::Cancel(const Ref<IObjectAction>& newAction) {
  if (const auto next = Cast<DamageFlyAction>(newAction)) {
    next->m_lastCancelPos = tempPos;
    return EActionCancelType::Cancel;
  }
  const auto death = Cast<DieAction>(newAction);
  if (!death) return AnswerToOwnWill(newAction);

  m_needGetUp = false;
  // In the air the death is refused for now, and told not to play its clip, since the fall has
  // already played it.
  if (m_passTime <= m_flyTime) {
    death->m_isPlayDeathAni = false;
    return EActionCancelType::DontCancel;
  }
  PlaceAtDestination();  // no `End` will come, and the body may not have settled yet
  return EActionCancelType::Cancel;
}

/// The death clip, stretched over the flight.
void DamageFlyAction::PlayFall() {
  if (const auto animation = Animation()) animation->PlayDeathAnimation(true);
  const float length = m_Owner->GetClipLength(EAnimationName::Death);
  if (length < m_flyTime) m_Owner->GetOrAddComponent<SlowAnimComponent>()->StartSlow(length / m_flyTime, m_flyTime);
}

void DamageFlyAction::FaceBack() {
  const Ref<CreatureObject> victim = m_Owner.Lock();
  victim->SetForward(Level(m_vStartPos - m_vToPos));
  victim->SetYAngle(victim->GetYAngle() + m_yAngleOffset);
}

void DamageFlyAction::Launch() {
  m_vToPos = OnGround(m_vToPos);
  const bool flies = m_flyTime > 0.f;
  // The starting speed that reaches the destination under a constant `m_g`: a level flight of 1 s
  // at -9.8 starts upwards at 4.9 and is at its highest at 0.5 s. Without flight time nothing is
  // divided, and the throw starts at its destination.
  m_speed = flies ? (m_vToPos - m_vStartPos) / m_flyTime - Vector3::up * (0.5f * m_g * m_flyTime) : Vector3::zero;
  tempPos = flyEndPos = flies ? m_vStartPos : m_vToPos;
  lastFrameTime = 0.f;
}

void DamageFlyAction::Fly() {
  const float step = m_passTime - std::exchange(lastFrameTime, m_passTime);
  // Uses the speed at the end of the step, so ten steps of 0.1 s in that level flight end 0.49 too
  // low. `Settle` makes up for it.
  tempPos += (m_speed + Vector3::up * (m_g * m_passTime)) * step;
  m_Owner->SetPosition(tempPos);
  flyEndPos = m_Owner->GetPosition();
}

/// The steps of a flight miss the destination a little.
void DamageFlyAction::Settle() {
  tempPos = Vector3::Lerp(flyEndPos, m_vToPos, (m_passTime - m_flyTime) / kSettleTime);
  m_Owner->SetPosition(tempPos);
}

}  // namespace RoleAction::SubAction
