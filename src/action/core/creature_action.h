#pragma once

#include "base/math/vector.h"
#include "logic/action/object_action.h"

class ActionAnimationComp;

namespace RoleAction::SubAction {

/// The base of the built-in actions: it knows its creature from `Init` to `Recover`.
class CreatureAction : public IObjectAction {
 public:
  void Init(const Ref<CreatureObject>& owner) override;
  void Recover() override;
  void Release() override;

  Ref<CreatureObject> GetOwner() const;

 protected:
  /// Nothing when there is no creature, or its animation component is not one for actions.
  NATIVE Ref<ActionAnimationComp> Animation() const;
  NATIVE void PlayStand() const;
  /// Whether it is the current action of a creature that is in the world. Any callback may change the answer.
  NATIVE bool IsCurrent() const;

  Weak<CreatureObject> m_Owner;
};

}  // namespace RoleAction::SubAction

using RoleAction::SubAction::CreatureAction;
