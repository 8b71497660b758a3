/*
 * Reuses actions through one stack for each exact class. `GetObject` pops an idle action or makes
 * a new one; `RecoverObject` resets a returned one and stacks it, or releases it.
 */
#include "logic/action/action_pool.h"

#include "base/error.h"

namespace RoleAction::Base {

Ref<IObjectAction> ActionPool::GetObject(const Type& type) {
  if (!type.DerivesFrom(TypeOf<IObjectAction>())) throw InvalidArgument("{} is no action", type.name());
  Ref<IObjectAction> action = Take(type);
  if (!action) action = Cast<IObjectAction>(type.Create());
  if (!action) throw InvalidArgument("{} cannot be made", type.name());
  return action;
}

void ActionPool::RecoverObject(const Ref<IObjectAction>& action) {
  // Holds the action through `Recover`, even if that clears the reference passed in.
  const Ref<IObjectAction> returned = action;
  if (!returned) return;
  returned->Recover();
  returned->MarkRecycled();

  const auto stack = m_ObjectPools.find(&returned->GetType());
  if (stack == m_ObjectPools.end()) return returned->Release();
  // Stacked twice, one action would be handed to two users.
  if (stack->second.Contains(returned)) return;
  if (stack->second.size() >= m_iMaxObjectCache) return returned->Release();
  stack->second.Push(returned);
}

// The lookup creates a missing stack, and only classes with a stack are kept by `RecoverObject`.
Ref<IObjectAction> ActionPool::Take(const Type& type) { return m_ObjectPools[&type].Pop(); }

bool ActionPool::HaveObjectForType(const Type& type) const {
  const auto stack = m_ObjectPools.find(&type);
  return stack != m_ObjectPools.end() && stack->second.size() > 0;
}

// Emptied before the stacks let their actions go, in case one of them is given back meanwhile.
void ActionPool::Clear() { std::exchange(m_ObjectPools, {}); }

}  // namespace RoleAction::Base
