/*
 * Implements what a script can have a creature do: gather, struggle, talk, sit, or run a blank
 * action that is steered from outside. The controller takes an action from the pool, binds it to
 * the creature with `Init` and offers it through `AddAction`. From then on `Begin` starts the
 * clip, `Run` tells whether the action goes on, and `Cancel` tells whether a newly offered action
 * may replace it. Sitting and talking also listen to their owner's animation messages to get from
 * one clip to the next, so `Recover` withdraws those subscriptions before the object is used
 * again.
 */
#include "world/objects/player_actions.h"

#include "engine/scene/time.h"
#include "logic/action/action_pool.h"
#include "logic/animation/animation_name.h"
#include "logic/message/logic_notify_data.h"
#include "logic/object/creature_object.h"

using Engine::WrapMode;

namespace {

using Name = EAnimationName;

// A null action has no tag, so an empty offer is refused by a struggle and accepted by a talk.
bool HasTag(const Ref<IObjectAction>& action, std::string_view tag) { return action && action->__Type() == tag; }

template <class T>
Ref<T> TakeFor(CreatureObject& owner) {
  // `Init` comes before the action is handed on, because `Begin` uses `m_Owner` without a check.
  const Ref<T> action = ActionPool::Instance().GetObject<T>();
  action->Init(&owner);
  return action;
}

}  // namespace

// ----- PickAction

void PickAction::Begin() { m_Owner->PlayAnimation(Name::Pick, 0.f, WrapMode::Loop, true); }
// The clip loops and this stays true, so gathering ends through `Cancel` and not by itself.
bool PickAction::Run() { return true; }
EActionCancelType PickAction::Cancel(const Ref<IObjectAction>&) { return EActionCancelType::Cancel; }

// ----- SitAction

void SitAction::Begin() {
  const Ref<CreatureObject> owner = m_Owner.Lock();
  m_Runing = true;
  m_State = State::GoingDown;
  // Both subscriptions are made before the clip starts, so no message about it can be missed.
  m_subscriptions.Add(*owner, NotifyMessage::AnimationEnd, {this, &SitAction::AnimationEnd});
  m_subscriptions.Add(*owner, NotifyMessage::AnimationChanged, {this, &SitAction::AnimationChanged});
  owner->PlayAnimation(Name::SitDown, 0.f, WrapMode::Default, false);
}

// While getting up, the clip is checked again on each call. A creature that is hidden halfway thus
// finishes at once and does not wait for an end that is not announced.
bool SitAction::Run() { return m_Runing && (m_State != State::GettingUp || IsSeenGettingUp()); }

void SitAction::End() { m_subscriptions.WithdrawAll(); }

void SitAction::Recover() {
  m_subscriptions.WithdrawAll();
  // Back to `NotBegun`, so that a reused action gives way at once if it is cancelled before its
  // `Begin`.
  m_State = State::NotBegun;
  m_Runing = false;
  CreatureAction::Recover();
}

EActionCancelType SitAction::Cancel(const Ref<IObjectAction>&) {
  if (m_State == State::NotBegun || !m_Owner) return EActionCancelType::Cancel;
  // The first offer to a seated creature moves it to `GettingUp` and starts the clip. A second
  // offer finds that state already set and is put off without starting the clip again.
  if (std::exchange(m_State, State::GettingUp) == State::GettingUp) return EActionCancelType::DontCancel;
  m_Owner->PlayAnimation(Name::SitUp, 0.1f, WrapMode::Default, false);
  // Asked only after `PlayAnimation`, since the answer depends on `SitUp` being the current clip.
  // An invisible creature, or one without that clip, gives way immediately.
  return IsSeenGettingUp() ? EActionCancelType::DontCancel : EActionCancelType::Cancel;
}

void SitAction::AnimationEnd(const Any& value, const Any&) {
  const auto ended = value.As<Ref<LogicNotifyData1>>();
  // Once the creature is getting up, the end of any clip finishes the action, whatever its name.
  if (m_State == State::GettingUp) {
    m_Runing = false;
  } else if (ended->nowAnimName == Name::SitDown) {
    m_State = State::Seated;
    m_Owner->PlayAnimation(Name::Sit, 0.f, WrapMode::Default, false);
  }
}

void SitAction::AnimationChanged(const Any& value, const Any&) {
  // Another clip may cut `SitUp` short, and that finishes the action as well.
  if (m_State == State::GettingUp && value.As<Ref<LogicNotifyData3>>()->preAnimName == Name::SitUp) m_Runing = false;
}

/// Without this, no end of the clip would ever be announced.
bool SitAction::IsSeenGettingUp() const {
  const Ref<CreatureObject> owner = m_Owner.Lock();
  return owner && owner->Visible() && owner->AnimName() == Name::SitUp && owner->ExsitAnimation(Name::SitUp);
}

// ----- StruggleAction

void StruggleAction::SetData(float beginTime, float duration) {
  m_BeginTime = beginTime;
  m_Duration = duration;
}

void StruggleAction::Begin() { m_Owner->PlayAnimation(Name::Struggle, 0.2f, WrapMode::Loop, false); }
// Time counts from the `beginTime` that was passed in, not from `Begin`. With 10 and 3 it runs up
// to and including 13, so a struggle that starts at 12 lasts one second.
bool StruggleAction::Run() { return Engine::Time::time() - m_BeginTime <= m_Duration; }

EActionCancelType StruggleAction::Cancel(const Ref<IObjectAction>& newAction) {
  return HasTag(newAction, "_Die") ? EActionCancelType::Cancel : EActionCancelType::DontCancel;
}

// ----- TalkAction

void TalkAction::Begin() {
  const Ref<CreatureObject> owner = m_Owner.Lock();
  m_OnAttackAnimEnd.Add(*owner, NotifyMessage::AnimationEnd, {this, &TalkAction::OnAttackAnimEnd});
  owner->PlayAnimation(Name::Idle1, 0.f, WrapMode::Once, false);
}

bool TalkAction::Run() { return true; }

void TalkAction::Recover() {
  m_OnAttackAnimEnd.WithdrawAll();
  CreatureAction::Recover();
}

// Idling is refused because it would otherwise cut off the gesture.
EActionCancelType TalkAction::Cancel(const Ref<IObjectAction>& newAction) {
  return HasTag(newAction, "_Idle") ? EActionCancelType::DontCancel : EActionCancelType::Cancel;
}

void TalkAction::OnAttackAnimEnd(const Any& value, const Any&) {
  const auto ended = value.As<Ref<LogicNotifyData1>>();
  // This listens for one end only. If a clip other than `Idle1` ends first, the subscription is
  // used up and `Stand1` is not started from here.
  m_OnAttackAnimEnd.WithdrawAll();
  if (ended->nowAnimName == Name::Idle1) ended->animObj->PlayAnimation(Name::Stand1, 0.f, WrapMode::Loop, true);
}

// ----- TempAction

Ref<TempAction> TempAction::GetNewAction() { return ActionPool::Instance().GetObject<TempAction>(); }

void TempAction::Init(const Ref<CreatureObject>& owner) {
  Owner = owner;
  // Each `Init` makes a new bus, so listeners have to be added after it.
  m_notify = New<NotifyBase>();
}

void TempAction::Begin() { Post("TempActionBegin"); }
bool TempAction::Run() { return RunState; }
void TempAction::End() { Post("TempActionEnd"); }

void TempAction::Release() {
  // The member is emptied first, so a second `Release` does nothing and later posts find no bus.
  if (const Ref<NotifyBase> bus = std::exchange(m_notify, nullptr)) bus->Destory();
}

void TempAction::Recover() {
  // Posted before the fields are reset, so listeners can still read the type, the owner and the
  // state.
  Post("TempActionRecover");
  m_type.clear();
  Owner = nullptr;
  RunState = false;
  CurActionType = EActionCancelType::Cancel;
  if (const Ref<NotifyBase> bus = m_notify) bus->Release();
}

EActionCancelType TempAction::Cancel(const Ref<IObjectAction>&) { return CurActionType; }

void TempAction::Post(std::string_view message) {
  // The local reference keeps the bus alive during the call, even if a listener replaces
  // `ActionNotify`.
  if (const Ref<NotifyBase> bus = m_notify) bus->Notify(message, this);
}

namespace ActionLua {

void ActionLuaController::Pick(CreatureObject& gameObject) { gameObject.AddAction(TakeFor<PickAction>(gameObject)); }

void ActionLuaController::Struggle(CreatureObject& gameObject, float beginTime, float duration) {
  const Ref<StruggleAction> action = TakeFor<StruggleAction>(gameObject);
  // The times must be set before the offer, because `Run` measures against them.
  action->SetData(beginTime, duration);
  gameObject.AddAction(action);
}

void ActionLuaController::Talk(CreatureObject& gameObject) { gameObject.AddAction(TakeFor<TalkAction>(gameObject)); }
void ActionLuaController::Sit(CreatureObject& gameObject) { gameObject.AddAction(TakeFor<SitAction>(gameObject)); }

}  // namespace ActionLua
