/*
 * Sets a creature's animation speed from how fast it moves and how fast its steps carry it. Both
 * messages from the creature's bus end in `MatchSpeedTo`, which picks between the scaled speed and
 * the normal one. `Added` takes the owner and the subscriptions, and `Removed` gives both up
 * again.
 */
#include "world/ride/step_speed_component.h"

#include "logic/animation/animation_component.h"
#include "logic/message/logic_notify_data.h"
#include "world/objects/internal/action_kinds.h"
#include "world/objects/scene_object.h"
#include "world/ride/mount_component.h"

void StepSpeedComponent::Added() {
  const Ref<CreatureObject> owner = Cast<CreatureObject>(Owner());
  m_Co = owner;
  if (!owner) return;
  m_subscriptions.Add(*owner, NotifyMessage::ActionChanged, {this, &StepSpeedComponent::OnActionChanged});
  m_subscriptions.Add(*owner, NotifyMessage::CreatureSpeedChange, {this, &StepSpeedComponent::OnCreatureSpeedChange});
}

void StepSpeedComponent::Removed() {
  m_subscriptions.WithdrawAll();
  m_Co = nullptr;
  // Comes last: once recovered, the component may be lent to another creature and must not carry
  // the old owner or its subscriptions.
  Recovery(this);
}

float StepSpeedComponent::GetStepSpeed() const {
  if (float mounted = 0.f; IsUseMount(mounted) && mounted != 0.f) return mounted;
  const auto owner = Cast<SceneObject>(m_Co.Lock());
  return owner ? owner->StepSpeed : 0.f;
}

bool StepSpeedComponent::IsUseMount(float& stepSpeed) const {
  const auto mount = m_Co ? m_Co->GetComponent<MountComponent>() : nullptr;
  const bool rides = mount && mount->IsUseMount();
  stepSpeed = rides ? mount->GetStepSpeed() : 0.f;
  return rides;
}

void StepSpeedComponent::CalcMoveAnimationSpeed() {
  const float stepSpeed = GetStepSpeed();
  // Moving at 6 with a step speed of 4 plays the animation at 1.5. A lost owner gives a step speed
  // of 0, so the first test also keeps `m_Co` from being used when it is gone.
  if (stepSpeed != 0.f && m_Co->GetMoveSpeed() != 0.f) SetOwnerAnimationSpeed(m_Co->GetMoveSpeed() / stepSpeed);
}

void StepSpeedComponent::ResetOwnerAnimationSpeed() { SetOwnerAnimationSpeed(1.f); }

void StepSpeedComponent::OnActionChanged(const Any& value, const Any&) {
  const auto change = value.As<Ref<LogicNotifyData5>>();
  if (change->Owner == m_Co) MatchSpeedTo(change->newAction.Lock());
}

void StepSpeedComponent::OnCreatureSpeedChange(const Any&, const Any&) {
  if (m_Co) MatchSpeedTo(m_Co->GetNowAction());
}

void StepSpeedComponent::MatchSpeedTo(const Ref<IObjectAction>& action) {
  IsMovement(action) ? CalcMoveAnimationSpeed() : ResetOwnerAnimationSpeed();
}

void StepSpeedComponent::SetOwnerAnimationSpeed(float speed) {
  if (const auto animation = m_Co ? m_Co->AnimComp() : nullptr) animation->SetPlayAnimationSpeed(speed);
}
