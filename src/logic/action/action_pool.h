#pragma once

#include <unordered_map>

#include "core/core_singleton.h"
#include "core/memory/object_poll.h"
#include "logic/action/object_action.h"

namespace RoleAction::Base {

/// Idle actions, by their exact class. It keeps only classes that were asked for.
class ActionPool final : public CoreSingleton<ActionPool> {
 public:
  static constexpr int kNormalObjectCache = 100;

  /// The most that are kept of one class.
  PROPERTY int iMaxObjectCache() const { return m_iMaxObjectCache; }
  void set_iMaxObjectCache(int count) { m_iMaxObjectCache = count; }

  template <class T>
  Ref<T> GetObject() {
    const Ref<IObjectAction> idle = Take(TypeOf<T>());
    return idle ? Ref<T>(static_cast<T*>(idle.get())) : New<T>();
  }
  /// Throws unless the type is a kind of action that can be made.
  Ref<IObjectAction> GetObject(const Type& type);
  /// Calls its `Recover`, and then its `Release` if it is not kept. Ends every `Lease` on it.
  void RecoverObject(const Ref<IObjectAction>& action);
  bool HaveObjectForType(const Type& type) const;
  /// Drops the idle actions without calling them.
  void Clear();

 private:
  /// An idle one of that class, or nothing.
  Ref<IObjectAction> Take(const Type& type);

  std::unordered_map<const Type*, ::Detail::IdleStack<IObjectAction>> m_ObjectPools;
  int m_iMaxObjectCache = kNormalObjectCache;
};

}  // namespace RoleAction::Base

using RoleAction::Base::ActionPool;
