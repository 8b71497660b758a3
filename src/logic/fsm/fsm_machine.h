#pragma once

#include <map>

#include "base/ref.h"

namespace Logic::FSM {

class FSMMachine;
class FSMStateBase;

class IFSMState : public Object {
 public:
  /// Gets the state that was current before, if any.
  virtual void EntryAction(const Ref<IFSMState>& state) = 0;
  /// Gets the state that comes next, if any.
  virtual void LeaveAction(const Ref<IFSMState>& state) = 0;
  /// Once an update, while no transition is due.
  virtual void UpdateAction() = 0;
  /// The state to change to, or nothing to stay.
  virtual Ref<FSMStateBase> CheckTransition() = 0;
};

/// A numbered state. A Lua table with `GetStateID` and the four actions may stand for one.
class FSMStateBase : public IFSMState {
 public:
  FSMStateBase() = default;
  /// It does not register itself.
  FSMStateBase(int iStateID, const Ref<FSMMachine>& machine);

  virtual int GetStateID() const { return m_iStateID; }
  /// Another state of its machine.
  Ref<FSMStateBase> GetFSMState(int state) const;

 private:
  friend class FSMMachine;

  int m_iStateID = 0;
  Weak<FSMMachine> m_Machine;
};

/// A finite-state machine for scripts. A number that is not registered means no state.
class FSMMachine : public Object {
 public:
  /// A number that is taken is refused.
  void RegisterState(FSMStateBase& value);
  void UnregisterState(FSMStateBase& value);
  Ref<FSMStateBase> GetFSMState(int iStateID) const;

  /// Also makes it current, without any action.
  void SetDefaultState(int iStateID);
  /// A transition to the default state.
  void ResetState();
  /// Leaves the current state and enters that one, unless they are the same.
  void TransitionState(const Ref<FSMStateBase>& state);
  void SkipState(int iStateID);
  /// Enters it without leaving the current one.
  void EntryState(int iStateID);
  /// Makes it current without any action.
  void SetState(int iStateID);

  /// Makes the transition that is due, or else updates the current state.
  void Update();
  /// Lets go of every state.
  void Destroy();

 private:
  Ref<FSMStateBase> m_CurState;
  Ref<FSMStateBase> m_DefaultState;
  std::map<int, Ref<FSMStateBase>> m_dStateTble;
};

}  // namespace Logic::FSM
