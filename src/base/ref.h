#pragma once

#include <cstddef>
#include <string_view>  // the lightest header that declares std::hash
#include <type_traits>
#include <utility>

#include "base/object.h"

template <class T>
class Ref;

namespace Detail {

[[noreturn]] void ThrowNullReference(bool destroyed);

/// Well-formed when a `From*` converts to a `To*`. Unlike the standard traits it does not remember an answer given
/// while one of the types was incomplete.
template <class To, class From>
using IfUpcast = decltype(std::declval<void (&)(To*)>()(std::declval<From*>()));

/// `T` is an `Object`, or an interface that some objects implement.
template <class T>
T* FromObject(Object* object) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return static_cast<T*>(object);
  } else {
    return dynamic_cast<T*>(object);
  }
}

template <class T>
Object* ToObject(T* pointer) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return const_cast<Object*>(static_cast<const Object*>(pointer));
  } else {
    return const_cast<Object*>(dynamic_cast<const Object*>(pointer));
  }
}

/// Takes over a count that the caller already holds.
struct Adopt {};

class RefBase {
 public:
  /// False when empty or destroyed.
  explicit operator bool() const { return m_object && !m_object->IsDestroyed(); }
  /// The object, even a destroyed one.
  Object* identity() const { return m_object; }
  /// Gives up the object without counting down; `Adopt` takes that count back.
  Object* Detach() { return std::exchange(m_object, nullptr); }

 protected:
  constexpr RefBase() = default;
  RefBase(Adopt, Object* object) : m_object(object) {}
  explicit RefBase(Object* object) : m_object(object) {
    if (object) object->m_count.fetch_add(1, std::memory_order_relaxed);
  }
  RefBase(const RefBase& other) : RefBase(other.m_object) {}
  RefBase(RefBase&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
  ~RefBase() {
    if (m_object && m_object->m_count.fetch_sub(1, std::memory_order_acq_rel) == 1) m_object->Expire();
  }

  // The old object goes last, so its destructor finds this reference already changed.
  RefBase& operator=(const RefBase& other) { return *this = RefBase(other); }
  RefBase& operator=(RefBase&& other) noexcept {
    RefBase old(Adopt{}, std::exchange(m_object, std::exchange(other.m_object, nullptr)));
    return *this;
  }

  Object* Checked() const {
    if (!*this) ThrowNullReference(m_object != nullptr);
    return m_object;
  }

 private:
  Object* m_object = nullptr;
};

class WeakBase {
 public:
  /// False when empty, freed or destroyed.
  explicit operator bool() const {
    return m_anchor && m_anchor->generation.load(std::memory_order_acquire) == m_generation;
  }
  /// Equality and the hash outlast the object, so a weak reference can key a map.
  friend bool operator==(const WeakBase&, const WeakBase&) = default;
  size_t Hash() const { return reinterpret_cast<size_t>(m_anchor) / sizeof(Anchor) + m_generation * 0x9E3779B9u; }

 protected:
  constexpr WeakBase() = default;
  explicit WeakBase(Object* object);
  /// The object with one more count, or null.
  Object* Acquire() const;

 private:
  Anchor* m_anchor = nullptr;
  uint64_t m_generation = 0;
};

}  // namespace Detail

/// An owning reference. Using an empty one, or one to a destroyed object, throws `NullReference`.
/// `T` may be incomplete wherever the reference is only copied, tested or dropped.
template <class T>
class Ref : public Detail::RefBase {
 public:
  constexpr Ref() = default;
  constexpr Ref(std::nullptr_t) {}
  Ref(T* object) : RefBase(Detail::ToObject(object)) {}
  Ref(Detail::Adopt tag, Object* object) : RefBase(tag, object) {}
  template <class U, class = Detail::IfUpcast<T, U>>
  Ref(const Ref<U>& other) : RefBase(other) {}
  template <class U, class = Detail::IfUpcast<T, U>>
  Ref(Ref<U>&& other) : RefBase(std::move(other)) {}

  T* operator->() const { return Detail::FromObject<T>(Checked()); }
  T& operator*() const { return *operator->(); }
  /// Null when absent.
  T* get() const { return *this ? Detail::FromObject<T>(identity()) : nullptr; }

  friend bool operator==(const Ref& ref, std::nullptr_t) { return !ref; }
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
  return a.identity() == b.identity();
}
template <class T, class U>
bool operator==(const Ref<T>& a, U* b) {
  return a.identity() == Detail::ToObject(b);
}

template <class T, class... A>
Ref<T> New(A&&... args) {
  Detail::Construction construction;
  return Ref<T>(Detail::Adopt{}, new T(std::forward<A>(args)...));
}

/// The same object as a `T`; empty when it is absent or no `T`.
template <class T, class U>
Ref<T> Cast(const Ref<U>& ref) {
  return ref ? dynamic_cast<T*>(ref.identity()) : nullptr;
}

/// A link that does not keep its object alive. Making and copying one allocates nothing.
template <class T>
class Weak : public Detail::WeakBase {
 public:
  constexpr Weak() = default;
  constexpr Weak(std::nullptr_t) {}
  Weak(T* object) : WeakBase(Detail::ToObject(object)) {}
  template <class U, class = Detail::IfUpcast<T, U>>
  Weak(const Ref<U>& ref) : WeakBase(ref.identity()) {}
  template <class U, class = Detail::IfUpcast<T, U>>
  Weak(const Weak<U>& other) : WeakBase(other) {}

  /// Empty once the object is gone. Safe on any thread.
  Ref<T> Lock() const { return Ref<T>(Detail::Adopt{}, Acquire()); }
  /// Holds the object for the length of the expression.
  Ref<T> operator->() const { return Lock(); }
};

/// A weak link to one use of a pooled object: it also reads as empty once the object was recycled.
template <class T>
class Lease {
 public:
  Lease() = default;
  Lease(std::nullptr_t) {}
  Lease(T* object) : Lease(Ref<T>(object)) {}
  template <class U, class = Detail::IfUpcast<T, U>>
  Lease(const Ref<U>& ref) : m_object(ref), m_serial(ref ? ref.identity()->useSerial() : 0) {}

  Ref<T> Lock() const {
    Ref<T> object = m_object.Lock();
    if (object && object.identity()->useSerial() != m_serial) return nullptr;
    return object;
  }
  Ref<T> operator->() const { return Lock(); }
  explicit operator bool() const { return static_cast<bool>(Lock()); }
  friend bool operator==(const Lease&, const Lease&) = default;

 private:
  Weak<T> m_object;
  uint32_t m_serial = 0;
};

template <class T>
struct std::hash<Ref<T>> {
  size_t operator()(const Ref<T>& ref) const { return reinterpret_cast<size_t>(ref.identity()) / alignof(Object); }
};
template <class T>
struct std::hash<Weak<T>> {
  size_t operator()(const Weak<T>& weak) const { return weak.Hash(); }
};
