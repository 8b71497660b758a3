#pragma once

#include <string>

#include "base/exact_cast.h"
#include "core/memory/object_poll.h"

namespace Logic::Component {

class ComponentObject;

/// One feature of a logic object. It runs only when its holder is updated.
class IComponent : public Object {
 public:
  /// Set before `Added`. Removing the component clears it; releasing the holder does not.
  PROPERTY virtual Ref<ComponentObject> Owner() const = 0;
  virtual void set_Owner(const Ref<ComponentObject>& owner) = 0;
  PROPERTY virtual std::string _CompType() const = 0;
  virtual void set__CompType(const std::string& type) = 0;
  /// Kept for scripts. Components run in the order of their names.
  PROPERTY virtual int Priority() const = 0;
  virtual void set_Priority(int priority) = 0;

  virtual void Added() = 0;
  virtual void Update() = 0;
  virtual void LateUpdate() = 0;
  virtual void Removed() = 0;
};

/// A component whose hooks do nothing.
class ComponentBase : public IComponent {
 public:
  PROPERTY Ref<ComponentObject> Owner() const override;
  void set_Owner(const Ref<ComponentObject>& owner) override;
  PROPERTY std::string _CompType() const override { return _compType; }
  void set__CompType(const std::string& type) override { _compType = type; }
  PROPERTY int Priority() const override { return m_iPriority; }
  void set_Priority(int priority) override { m_iPriority = priority; }

  void Added() override;
  void Update() override;
  void LateUpdate() override;
  void Removed() override;

 private:
  Weak<ComponentObject> m_Owner;
  std::string _compType;
  int m_iPriority = 0;
};

/// The base of a kind of component that has a pool. `T` declares its `CompName`, and ends its `Removed` with
/// `Recovery(this)`. `ComponentObject::GetOrAddComponent<T>` is the usual way to get one.
template <class T, class Base = ComponentBase>
class PooledComponent : public Base {
 public:
  static Ref<T> GetNewComp() { return Pool().GetNode(); }
  /// Whether the pool kept it. Other kinds are ignored.
  static bool Recovery(const Ref<IComponent>& comp) {
    if constexpr (std::is_final_v<T>) {
      return Pool().RecoverNode(ExactCast<T>(comp));
    } else {
      return Pool().RecoverNode(Cast<T>(comp));
    }
  }
  /// Empties the pool.
  static void Clear() { Pool().Clear(); }

 private:
  static SimpleObjectPoll<T>& Pool() {
    static auto* const s_pool = new SimpleObjectPoll<T>(SimpleObjectPollGlobal::kNormalNodeCount);
    return *s_pool;
  }
};

}  // namespace Logic::Component

using Logic::Component::ComponentBase;
using Logic::Component::IComponent;
using Logic::Component::PooledComponent;
