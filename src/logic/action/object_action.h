#pragma once

#include <string>

#include "base/ref.h"

class CreatureObject;

namespace RoleAction::Base {

/// What the current action says to one that is offered.
enum class EActionCancelType {
  Cancel = 0,               ///< it takes over at once
  DontCancel = 1,           ///< it waits
  DontCancelAndNoWait = 2,  ///< it is refused
};

/// One thing that a creature does over time. A Lua table of these functions may stand for one.
///
/// The creature owns its actions, so an action keeps only a `Weak` link to it. Any of these calls may offer the
/// creature another action; one that is displaced meanwhile is given back only after its own call has returned.
class IObjectAction : public Object {
 public:
  /// The tag of its kind.
  PROPERTY virtual std::string __Type() const = 0;

  /// Called by whoever builds the action, before it is offered.
  virtual void Init(const Ref<CreatureObject>& /*owner*/) {}
  /// In the creature's first update after the action became current.
  virtual void Begin() {}
  /// Once an update, the first time right after `Begin`. False when it has finished.
  virtual bool Run() = 0;
  /// After it has finished or was stopped; never after it gave way through `Cancel`.
  virtual void End() {}
  /// The pool drops it.
  virtual void Release() {}
  /// It is given back to the pool, and returns to how it was made.
  virtual void Recover() {}
  /// Asked when an action is offered, and again in every update while that one waits.
  virtual EActionCancelType Cancel(const Ref<IObjectAction>& newAction) = 0;
};

}  // namespace RoleAction::Base

using RoleAction::Base::EActionCancelType;
using RoleAction::Base::IObjectAction;
