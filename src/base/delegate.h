#pragma once

#include "base/marshal.h"

template <class Signature>
class Delegate;

namespace Detail {

class DelegateBase {
 public:
  /// False when unset, or when its target is gone.
  explicit operator bool() const { return m_invoke && (m_bound ? static_cast<bool>(m_target) : !OwnerIsGone()); }
  /// Whether it keeps an object alive: a closure, a Lua function or the target of an owning bind.
  bool keepsAlive() const { return m_owner.identity() != nullptr; }

 protected:
  /// A function pointer or a member pointer.
  struct Code {
    uintptr_t words[2] = {};
    bool operator==(const Code&) const = default;

    template <class P>
    static Code Of(P pointer) {
      static_assert(sizeof(P) <= sizeof(Code));
      Code code;
      std::memcpy(code.words, &pointer, sizeof(P));
      return code;
    }
    template <class P>
    P As() const {
      P pointer;
      std::memcpy(&pointer, words, sizeof(P));
      return pointer;
    }
  };

  bool SameAs(const DelegateBase& other) const {
    return m_code == other.m_code && m_bound == other.m_bound &&
           (m_bound ? m_target == other.m_target : m_owner == other.m_owner);
  }
  bool OwnerIsGone() const { return m_owner.identity() && !m_owner; }
  /// What the call runs on, held for its length; empty for a plain function. Throws when the delegate is empty.
  Ref<Object> Receiver() const;

  void (*m_invoke)() = nullptr;
  Code m_code;
  Weak<Object> m_target;  ///< of a bound member
  Ref<Object> m_owner;    ///< a closure, a Lua function, or the target of an owning bind
  bool m_bound = false;
};

}  // namespace Detail

/// A callback. Two are equal when they have the same target and method, the same function or the same Lua function; a
/// capturing lambda equals only its copies. A delegate may be changed or freed by the call it is making.
template <class R, class... A>
class Delegate<R(A...)> : public Detail::DelegateBase {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  /// Binds a member. It allocates nothing and does not own the target.
  template <class T, class Method>
  requires std::is_member_function_pointer_v<Method> Delegate(T* target, Method method) {
    m_bound = true;
    m_target = Detail::ToObject(target);
    m_code = Code::Of(method);
    SetInvoker([](Object* receiver, Code code, A... args) -> R {
      return static_cast<R>((Detail::FromObject<T>(receiver)->*code.As<Method>())(std::forward<A>(args)...));
    });
  }

  /// A function or a lambda. One that captures is put on the heap.
  template <class F>
  requires(!std::is_base_of_v<Detail::DelegateBase, F> && std::is_invocable_r_v<R, F&, A...>) Delegate(F function) {
    using Pointer = R (*)(A...);
    if constexpr (std::is_convertible_v<F, Pointer>) {
      m_code = Code::Of<Pointer>(function);
      SetInvoker([](Object*, Code code, A... args) -> R { return code.As<Pointer>()(std::forward<A>(args)...); });
    } else {
      m_owner = New<Closure<F>>(std::move(function));
      SetInvoker([](Object* receiver, Code, A... args) -> R {
        return static_cast<R>(static_cast<Closure<F>*>(receiver)->function(std::forward<A>(args)...));
      });
    }
  }

  /// Binds a member and keeps its target alive. It equals the plain bind of the same member.
  template <class T, class Method>
  static Delegate Owning(T* target, Method method) {
    Delegate delegate(target, method);
    delegate.m_owner = Detail::ToObject(target);
    return delegate;
  }

  /// Throws `NullReference` when empty.
  R operator()(A... args) const {
    const Ref<Object> receiver = Receiver();
    return reinterpret_cast<Invoker>(m_invoke)(receiver.identity(), m_code, std::forward<A>(args)...);
  }

  /// Calls it unless it is empty, and tells which.
  bool TryInvoke(A... args) const {
    if (!*this) return false;
    (*this)(std::forward<A>(args)...);
    return true;
  }

  friend bool operator==(const Delegate& a, const Delegate& b) { return a.SameAs(b); }
  friend bool operator==(const Delegate& delegate, std::nullptr_t) { return !delegate; }

 private:
  friend struct AnyTraits<Delegate>;
  using Invoker = R (*)(Object*, Code, A...);

  template <class F>
  struct Closure final : Object {
    explicit Closure(F from) : function(std::move(from)) {}
    F function;
  };

  void SetInvoker(Invoker invoker) { m_invoke = reinterpret_cast<void (*)()>(invoker); }
};

using Action = Delegate<void()>;

template <class R, class... A>
struct AnyTraits<Delegate<R(A...)>> {
  using Typed = Delegate<R(A...)>;

  struct Boxed final : Callable {
    explicit Boxed(Typed from) : delegate(std::move(from)) {}
    void Call(std::span<const Any> arguments, std::span<Any> results) override {
      Detail::CallFromAny<R, A...>(delegate, arguments, results, std::index_sequence_for<A...>());
    }
    bool HasResult() const override { return !std::is_void_v<R>; }
    bool SameFunction(const Callable& other) const override {
      const auto* boxed = dynamic_cast<const Boxed*>(&other);
      return boxed && boxed->delegate == delegate;
    }
    Typed delegate;
  };

  static constexpr Shape shape{Shape::Kind::Callback, true};

  static Any Pack(const Typed& delegate) {
    if (!delegate) return {};
    if (!delegate.m_bound && Cast<Callable>(delegate.m_owner)) return delegate.m_owner;
    return Ref<Object>(New<Boxed>(delegate));
  }

  static Typed Unpack(const Any& any) {
    if (const auto boxed = any.AsObject<Boxed>()) return boxed->delegate;
    Typed delegate;
    if (any.empty()) return delegate;
    if (!dynamic_cast<Callable*>(any.object().identity())) any.ThrowNotA("a function");
    delegate.m_owner = any.object();
    delegate.SetInvoker([](Object* receiver, typename Typed::Code, A... args) -> R {
      return Detail::CallThroughAny<R, A...>(static_cast<Callable&>(*receiver), std::forward<A>(args)...);
    });
    return delegate;
  }
};
