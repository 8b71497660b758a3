/*
 * Switches between numbered states held in a table and runs the actions of the current one. Update
 * asks the current state for a successor and goes through TransitionState when there is one.
 * EntryState, SetState and SetDefaultState skip some or all of the actions.
 */
#include "logic/fsm/fsm_machine.h"

#include "base/type.h"
#include "core/log/log_system.h"

namespace Logic::FSM {

FSMStateBase::FSMStateBase(int iStateID, const Ref<FSMMachine>& machine) : m_iStateID(iStateID), m_Machine(machine) {}

Ref<FSMStateBase> FSMStateBase::GetFSMState(int state) const { return m_Machine->GetFSMState(state); }

void FSMMachine::RegisterState(FSMStateBase& value) {
  const int id = value.GetStateID();
  // emplace changes nothing when the number is taken, so the state registered first stays.
  if (!m_dStateTble.emplace(id, &value).second) {
    return LogSystem::Log("注册状态机失败:{} {}", value.GetType().name(), id);
  }
  if (!value.m_Machine) value.m_Machine = this;  // a script's table has no constructor to be told in
}

void FSMMachine::UnregisterState(FSMStateBase& value) { m_dStateTble.erase(value.GetStateID()); }

Ref<FSMStateBase> FSMMachine::GetFSMState(int iStateID) const {
  const auto found = m_dStateTble.find(iStateID);
  return found == m_dStateTble.end() ? nullptr : found->second;
}

void FSMMachine::SetDefaultState(int iStateID) {
  if (const Ref<FSMStateBase> state = GetFSMState(iStateID)) m_CurState = m_DefaultState = state;
}

void FSMMachine::ResetState() {
  if (m_DefaultState) TransitionState(m_DefaultState);
}

// m_CurState still holds the old state while both actions run. The local references keep both
// states alive even if an action unregisters them.
void FSMMachine::TransitionState(const Ref<FSMStateBase>& state) {
  const Ref<FSMStateBase> from = m_CurState, to = state;
  if (from == to) return;
  if (from) from->LeaveAction(to);
  if (to) to->EntryAction(from);
  m_CurState = to;
}

void FSMMachine::SkipState(int iStateID) { TransitionState(GetFSMState(iStateID)); }

// Here the new state is already current when its EntryAction runs.
void FSMMachine::EntryState(int iStateID) {
  const Ref<FSMStateBase> to = GetFSMState(iStateID), from = std::exchange(m_CurState, to);
  if (to) to->EntryAction(from);
}

void FSMMachine::SetState(int iStateID) { m_CurState = GetFSMState(iStateID); }

void FSMMachine::Update() {
  const Ref<FSMStateBase> current = m_CurState;
  if (!current) return;
  // A call that makes a transition runs no UpdateAction; the new state is first updated by the
  // next call.
  if (const Ref<FSMStateBase> next = current->CheckTransition()) return TransitionState(next);
  current->UpdateAction();
}

void FSMMachine::Destroy() {
  m_dStateTble.clear();
  m_CurState = m_DefaultState = nullptr;
}

}  // namespace Logic::FSM
