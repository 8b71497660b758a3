/*
 * Ties an action to its creature by a reference that is locked anew for each use and may give
 * null, which the helpers here check before going on.
 */
#include "action/core/creature_action.h"

#include "logic/animation/action_animation_comp.h"
#include "logic/object/creature_object.h"

namespace RoleAction::SubAction {

void CreatureAction::Init(const Ref<CreatureObject>& owner) { m_Owner = owner; }

void CreatureAction::Recover() { m_Owner = nullptr; }

void CreatureAction::Release() { m_Owner = nullptr; }

Ref<CreatureObject> CreatureAction::GetOwner() const { return m_Owner.Lock(); }

Ref<ActionAnimationComp> CreatureAction::Animation() const {
  const Ref<CreatureObject> owner = m_Owner.Lock();
  return owner ? Cast<ActionAnimationComp>(owner->AnimComp()) : nullptr;
}

void CreatureAction::PlayStand() const {
  if (const auto animation = Animation()) animation->PlayStandAnimation();
}

// Turns false once another action takes over, so ask again after calls that may change it.
bool CreatureAction::IsCurrent() const {
  const Ref<CreatureObject> owner = m_Owner.Lock();
  return owner && owner->IsRunning() && owner->GetNowAction() == this;
}

}  // namespace RoleAction::SubAction
