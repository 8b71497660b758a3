#pragma once

#include "action/core/movement_action.h"
#include "action/core/simple_actions.h"

// An action's class decides what it is, not its tag, which a script's action can borrow.

template <class Kind>
bool IsAction(const Ref<IObjectAction>& action) {
  static_assert(std::is_final_v<Kind>);
  return action && typeid(*action) == typeid(Kind);
}

inline bool IsIdle(const Ref<IObjectAction>& action) { return IsAction<IdleAction>(action); }
inline bool IsMovement(const Ref<IObjectAction>& action) { return IsAction<MovementAction>(action); }
