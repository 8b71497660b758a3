/*
 * Runs a creature's actions through a current slot, a waiting slot and a slot for the action whose
 * `Begin` is due. `Update` first begins what is due, then runs the current action and asks it
 * whether the waiting one may take over. Actions and listeners can call back into the creature at
 * any moment, so calls into an action go through `CallAction`, which reports whether the current
 * action changed meanwhile. `FinishAction` is the way back to the pool, and it waits for calls
 * that are still in progress.
 */
#include "logic/object/creature_object.h"

#include "base/scope_exit.h"
#include "logic/action/action_pool.h"
#include "logic/message/logic_notify_data.h"

/// A call into an action that has not returned yet.
struct CreatureObject::ActionCall {
  const Object* action;
  ActionCall* outer;
  bool finished = false;
};

/// Keeps the action out of the pool for the length of `call`. False when the current action changed meanwhile.
template <class F>
bool CreatureObject::CallAction(Ref<IObjectAction> action, F call) {
  const uint32_t switches = m_switches;
  ActionCall frame{action.identity(), m_innermostCall};
  try {
    const ScopedValue enter(m_innermostCall, &frame);
    call(*action);
  } catch (...) {
    if (frame.finished) FinishAction(action);
    throw;
  }
  // By now `m_innermostCall` is back to the outer call, so a mark passes outwards until the action
  // is in no call at all. Suppose `Run` calls `StopNowAction` with `m_switches` at 0: `End`
  // returns, `SwitchTo` raises the count to 1, and `FinishAction` only marks the frame of `Run`.
  // When `Run` returns, this line gives the action to the pool, and the result is false because 1
  // differs from 0.
  if (frame.finished) FinishAction(action);
  return m_switches == switches;
}

CreatureObject::CreatureObject() { m_eClass = "CreatureObject"; }

void CreatureObject::Init() {
  AnimationObject::Init();
  if (!m_nowAction && TakeEmptyAction) m_nowAction = TakeEmptyAction();
  if (!m_nowAction) return;
  // Set before the call, because `Init` may offer another action, and the switch then puts that
  // one here instead.
  m_beginAction = m_nowAction;
  CallAction(m_nowAction, [&](IObjectAction& action) { action.Init(this); });
}

void CreatureObject::Release() {
  const Ref<CreatureObject> self = this;
  const bool wasRunning = IsRunning();
  AnimationObject::Release();
  // Both tests are needed: a nested release returns early from the base while the object is still
  // running, and must not mark it.
  if (wasRunning && !IsRunning()) MarkRecycled();  // whoever aims at it loses it now, whether a pool takes it or not
  m_MovePath = nullptr;
  DropActions(false);
}

void CreatureObject::Destory() {
  const Ref<CreatureObject> self = this;
  AnimationObject::Destory();
  m_MovePath = nullptr;
  DropActions(true);
  fRotateSpeed = kDefaultRotateSpeed;
  m_fMoveSpeed = 0.f;
}

void CreatureObject::Update() {
  const Ref<CreatureObject> self = this;
  AnimationObject::Update();
  const uint32_t switches = m_switches;
  TryStartBeginAction();
  // If `Begin` brought in another action, that one has not begun yet, so its first `Run` waits for
  // the next `Update`.
  if (m_nowAction && m_switches == switches) RunNowAction();
}

float CreatureObject::GetMoveSpeed() const { return m_fMoveSpeed; }

void CreatureObject::SetMoveSpeed(float speed) {
  if (m_fMoveSpeed == speed) return;
  m_fMoveSpeed = speed;
  Notify(NotifyMessage::CreatureSpeedChange, speed);
}

bool CreatureObject::AddAction(const Ref<IObjectAction>& action) {
  const Ref<IObjectAction> offered = action;
  if (!offered) return false;
  // An action that already holds a slot is neither asked about nor given back. Otherwise a
  // repeated offer could recycle an action still in use.
  if (offered == m_nowAction || offered == m_waitAction) return !m_bLockAction;
  const Ref<CreatureObject> self = this;

  auto answer = m_bLockAction ? EActionCancelType::DontCancelAndNoWait : EActionCancelType::Cancel;
  if (!m_bLockAction && m_nowAction) {
    CallAction(m_nowAction, [&](IObjectAction& current) { answer = current.Cancel(offered); });
  }
  switch (answer) {
    case EActionCancelType::Cancel:
      SwitchTo(offered);
      return true;
    case EActionCancelType::DontCancel:
      // The new action takes the slot before the earlier one is given back, so the slot is already
      // right if giving back leads to another offer.
      FinishAction(std::exchange(m_waitAction, offered));
      return true;
    case EActionCancelType::DontCancelAndNoWait:
      FinishAction(offered);
      break;
  }
  return false;
}

void CreatureObject::LockAction(const Ref<IObjectAction>& action) {
  // The offer has to come first, since `AddAction` refuses any new action once the lock is on. The
  // lock is set even if the offer was refused.
  AddAction(action);
  m_bLockAction = true;
}

void CreatureObject::UnlockAction() { m_bLockAction = false; }

void CreatureObject::StopNowAction() {
  const Ref<CreatureObject> self = this;
  if (m_nowAction) EndNowAction();
}

void CreatureObject::ActionBegin(const Ref<IObjectAction>& action) { m_beginAction = action; }

void CreatureObject::TryStartBeginAction() {
  if (!m_beginAction) return;
  const Ref<CreatureObject> self = this;
  // The slot is emptied before `Begin` runs, so an action set through `ActionBegin` during the
  // call is kept for later and not wiped.
  CallAction(std::exchange(m_beginAction, nullptr), [&](IObjectAction& action) {
    action.Begin();
    LogicNotifyData::Post(*this, NotifyMessage::ActionBegin, LogicNotifyData::G(self, &action));
  });
}

void CreatureObject::FinishAction(const Ref<IObjectAction>& action) {
  const Ref<IObjectAction> finished = action;
  if (!finished) return;
  // An action that goes back before it has begun must not be begun from the pool.
  if (m_beginAction == finished) m_beginAction = nullptr;
  for (ActionCall* call = m_innermostCall; call; call = call->outer) {
    if (call->action != finished.identity()) continue;
    call->finished = true;
    return;
  }
  ActionPool::Instance().RecoverObject(finished);
}

void CreatureObject::RunNowAction() {
  bool goesOn = true;
  if (!CallAction(m_nowAction, [&](IObjectAction& action) { goesOn = action.Run(); })) return;
  if (!goesOn) return EndNowAction();
  if (!m_waitAction) return;

  auto answer = EActionCancelType::DontCancel;
  const Ref<IObjectAction> waiting = m_waitAction;
  const bool stillCurrent = CallAction(m_nowAction, [&](IObjectAction& action) { answer = action.Cancel(waiting); });
  if (stillCurrent && m_waitAction && answer == EActionCancelType::Cancel) {
    SwitchTo(std::exchange(m_waitAction, nullptr));
  }
}

void CreatureObject::EndNowAction() {
  if (m_endingAction == m_nowAction) return;  // stopped from its own `End`, or by a listener of the switch
  const ScopedValue ending(m_endingAction, m_nowAction);
  if (!CallAction(m_nowAction, [](IObjectAction& action) { action.End(); })) return;

  // The waiting action goes first. An idle one is initialised here, whereas an offered one arrives
  // with its `Init` done.
  Ref<IObjectAction> next = std::exchange(m_waitAction, nullptr);
  if (!next && TakeIdleAction) {
    next = TakeIdleAction();
    next->Init(this);
  }
  SwitchTo(std::move(next));
}

/// The slots are in order again before anything is given back, since `Recover` may offer the next action.
void CreatureObject::SwitchTo(Ref<IObjectAction> next) {
  const Ref<IObjectAction> displaced = std::exchange(m_waitAction, nullptr);
  const uint32_t switches = m_switches;
  LogicNotifyData::Post(*this, NotifyMessage::ActionChanged, LogicNotifyData::G(m_nowAction, next, this));

  // Say A is current, B is coming in, and a listener of the post offers C, which A lets in. The
  // nested switch raises the count from 0 to 1, so B is given back here and C stays current.
  if (m_switches == switches) {
    ++m_switches;
    m_beginAction = next;
    FinishAction(std::exchange(m_nowAction, std::move(next)));
  } else {
    FinishAction(next);  // a listener has put a later action in its place
  }
  FinishAction(displaced);
}

void CreatureObject::DropActions(bool currentToo) {
  m_bLockAction = true;  // what they offer as they go is not for the next user
  ScopeExit unlock([&] { m_bLockAction = false; });
  FinishAction(std::exchange(m_waitAction, nullptr));
  if (!currentToo) return;
  // Tells a `Begin` or `Run` that is still in progress that its action is no longer current, so
  // nothing more is done with it afterwards.
  ++m_switches;
  FinishAction(std::exchange(m_nowAction, nullptr));
}
