#pragma once

#include "core/message/notify_base.h"
#include "core/message/notify_message.h"
#include "logic/component/component_base.h"

namespace Logic::Component {

/// Holds components under unique names, and runs them in the reverse order of those names.
///
/// A hook may add and remove components freely: in one walk none runs twice or after its removal, and one that is added
/// waits for the next walk.
class ComponentObject : public NotifyBase {
 public:
  /// Gives `comp`, also when the name is taken and nothing is added.
  Ref<IComponent> AddComponent(std::string_view compName, const Ref<IComponent>& comp);
  /// The component of that name, or else a new one of the type.
  Ref<IComponent> AddComponent(std::string_view compName, const Type& type);
  template <class T>
  Ref<IComponent> AddComponent(std::string_view compName) {
    return AddComponent(compName, TypeOf<T>());
  }

  /// Nothing for the empty name, although the animation component is held under it.
  Ref<IComponent> GetComponent(std::string_view compName) const;
  /// The first of exactly that class: subclasses do not match.
  Ref<IComponent> GetComponent(const Type& type) const;
  template <class T>
  Ref<T> GetComponent() const {
    return static_cast<T*>(FindExact(typeid(T)));
  }
  /// For a `PooledComponent`: the one that is held, or else one from its pool, added under `T::CompName`.
  template <class T>
  Ref<T> GetOrAddComponent() {
    if (Ref<T> held = GetComponent<T>()) return held;
    RemoveComponent(T::CompName);  // a script may have put something else under the name
    Ref<T> fresh = T::GetNewComp();
    AddComponent(T::CompName, fresh);
    return fresh;
  }

  void RemoveComponent(const Ref<IComponent>& comp);
  void RemoveComponent(std::string_view compName);
  void RemoveComponent(const Type& type);
  template <class T>
  void RemoveComponent() {
    RemoveComponent(Ref<IComponent>(FindExact(typeid(T))));
  }

  /// Tells every component that it is removed, in the order of their names, and empties the bus.
  void Release() override;
  /// Forgets the components without telling them.
  void Destory() override;
  virtual void Update();
  virtual void LateUpdate();
  /// Asks for the memory that a walk of the components reads, ahead of a pass over many holders, in steps that each
  /// read only what the step before asked for: 0, the list of components; 1, the components.
  NATIVE void AskAhead(int step) const;

 private:
  struct Entry {
    std::string name;
    Ref<IComponent> component;
    uint64_t lastWalk;
    bool leaving = false;
  };

  IComponent* FindExact(const std::type_info& type) const;
  IComponent* FindNamed(std::string_view name) const;
  void Erase(const IComponent* component);
  void Walk(void (IComponent::*hook)());
  /// Asks for the memory of every component at once, ahead of a pass over them.
  void PrefetchComponents() const;

  std::vector<Entry> m_components;  ///< by name
  uint64_t m_walks = 0;
  /// Raised by every change of the list, so that a walk notices.
  uint32_t m_listVersion = 0;
};

}  // namespace Logic::Component

using Logic::Component::ComponentObject;
