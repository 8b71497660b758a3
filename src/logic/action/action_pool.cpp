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
  const Ref<IObjectAction> returned = action;
  if (!returned) return;
  returned->Recover();
  returned->MarkRecycled();

  const auto stack = m_ObjectPools.find(&returned->GetType());
  if (stack == m_ObjectPools.end()) return returned->Release();
  if (returned->m_idle) return;
  if (stack->second.size() >= m_iMaxObjectCache) return returned->Release();
  returned->m_idle = true;
  stack->second.Push(returned);
}

Ref<IObjectAction> ActionPool::Take(const Type& type) {
  Ref<IObjectAction> action = m_ObjectPools[&type].Pop();
  if (action) action->m_idle = false;
  return action;
}

bool ActionPool::HaveObjectForType(const Type& type) const {
  const auto stack = m_ObjectPools.find(&type);
  return stack != m_ObjectPools.end() && stack->second.size() > 0;
}

void ActionPool::Clear() {
  for (auto& [type, stack] : std::exchange(m_ObjectPools, {})) {
    while (const Ref<IObjectAction> action = stack.Pop()) action->m_idle = false;
  }
}

}  // namespace RoleAction::Base
