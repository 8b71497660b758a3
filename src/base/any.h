#pragma once

#include <cstring>
#include <limits>

#include "base/type.h"

/// How a C++ type enters and leaves an `Any`: `shape`, `Pack` and `Unpack`. The forms for containers are in
/// base/list.h and base/dictionary.h, and those for callbacks in base/delegate.h.
template <class T>
struct AnyTraits;

template <class T>
inline constexpr Shape kShapeOf = AnyTraits<T>::shape;

/// Nothing, a flag, a number, a text, a small vector or an object. Larger structs, delegates and Lua values travel as
/// objects. Enumeration values are integers.
class NATIVE Any {
 public:
  enum class Kind : uint8_t { Nothing, Flag, Integer, Real, Text, Small, Object };

  Any() = default;
  Any(std::nullptr_t) {}
  Any(const char* text) : m_kind(Kind::Text), m_text(text) {}
  Any(std::string text) : m_kind(Kind::Text), m_text(std::move(text)) {}
  /// Numbers, flags, enumeration values, references and pointers to objects.
  template <class T>
  requires std::is_scalar_v<T> || std::is_base_of_v<Detail::RefBase, T> || std::is_same_v<T, std::string_view> Any(
      const T& value)
      : Any(Of(value)) {}

  /// Any value at all: `Any::Of(Vector3::up)`, `Any::Of(callback)`.
  template <class T>
  static Any Of(const T& value) {
    return AnyTraits<std::decay_t<const T>>::Pack(value);
  }

  /// Throws `InvalidCast` when the value is no `T`. Numbers convert when nothing but precision is lost.
  template <class T>
  T As() const {
    return AnyTraits<T>::Unpack(*this);
  }

  /// The object as a `T`; empty when it holds anything else.
  template <class T>
  Ref<T> AsObject() const {
    return Cast<T>(m_object);
  }

  /// Whether it holds this struct.
  template <class T>
  bool Holds() const {
    return m_type == &TypeOf<T>();
  }

  Kind kind() const { return m_kind; }
  bool empty() const { return m_kind == Kind::Nothing; }
  bool IsNumber() const { return m_kind == Kind::Integer || m_kind == Kind::Real; }
  /// These throw `InvalidCast` for another kind.
  bool flag() const;
  int64_t integer() const;
  double real() const;
  const std::string& text() const;
  /// Empty for other kinds.
  const Ref<Object>& object() const { return m_object; }
  /// The type of the struct it holds, or null.
  const Type* valueType() const { return m_type; }

  /// For logs: the value of a flag, number or text, else the name of the type.
  std::string ToString() const;
  /// For error messages: "a number", "nothing", the name of a type.
  std::string Describe() const;
  [[noreturn]] void ThrowNotA(std::string_view expected) const;

  /// 1 equals 1.0. Delegates compare as delegates, other objects by identity.
  bool operator==(const Any& other) const;
  size_t Hash() const;

 private:
  template <class T>
  friend struct AnyTraits;

  static constexpr size_t kSmallSize = 16;

  Kind m_kind = Kind::Nothing;
  union {
    int64_t m_integer;
    double m_real;
    unsigned char m_small[kSmallSize] = {};
  };
  const Type* m_type = nullptr;
  Ref<Object> m_object;
  std::string m_text;
};

template <>
struct std::hash<Any> {
  size_t operator()(const Any& value) const { return value.Hash(); }
};

/// As a last parameter: whatever further arguments a script passed.
using VarArgs = std::span<const Any>;

/// A struct on the heap.
template <class T>
struct Box final : Object {
  Box() requires std::is_default_constructible_v<T> : value() {}
  explicit Box(const T& from) : value(from) {}
  T value;
};

/// A function behind an `Any`: a Lua function, or a delegate.
class NATIVE Callable : public Object {
 public:
  /// Results that the function does not give stay as they are.
  virtual void Call(std::span<const Any> arguments, std::span<Any> results) = 0;
  /// Whether a call that gives nothing counts as giving nil.
  virtual bool HasResult() const { return true; }
  virtual bool SameFunction(const Callable& other) const { return this == &other; }
};

/// A container behind an `Any` that is not ours, so a Lua table: it converts to a list or a dictionary by copy.
class NATIVE ForeignTable : public Object {
 public:
  virtual std::vector<Any> Values() const = 0;
  virtual std::vector<std::pair<Any, Any>> Entries() const = 0;
  /// An object of that interface whose methods are the table's functions; empty when the interface is not bound.
  virtual Ref<Object> Implement(const Type& interface) = 0;
};

namespace Detail {

[[noreturn]] void ThrowIntegerRange(int64_t value, int64_t min, int64_t max);
[[noreturn]] void ThrowNoEnumerator(const Type& type, int64_t value);

/// Unsigned 64-bit values keep their bit pattern; every other type must be able to hold the value.
template <class T>
T NarrowInteger(int64_t value) {
  if constexpr (sizeof(T) < sizeof(int64_t)) {
    constexpr int64_t min = std::numeric_limits<T>::min(), max = std::numeric_limits<T>::max();
    if (value < min || value > max) ThrowIntegerRange(value, min, max);
  }
  return static_cast<T>(value);
}

template <class E>
E ToEnumerator(int64_t value) {
  if (!TypeOf<E>().Accepts(value)) ThrowNoEnumerator(TypeOf<E>(), value);
  return static_cast<E>(value);
}

}  // namespace Detail

/// Flags, numbers, enumerations and structs.
template <class T>
struct AnyTraits {
  static_assert(!std::is_base_of_v<Object, T>, "objects travel by reference");
  static constexpr bool kSmall = std::is_trivially_copyable_v<T> && sizeof(T) <= Any::kSmallSize && alignof(T) <= 4;

  static constexpr Shape shape = [] {
    using enum Shape::Kind;
    if constexpr (std::is_same_v<T, bool>) {
      return Shape{Flag};
    } else if constexpr (std::is_arithmetic_v<T>) {
      return Shape{std::is_integral_v<T> ? Integer : Real};
    } else {
      return Shape{std::is_enum_v<T> ? Enumeration : Value, false, &TypeOf<T>};
    }
  }();

  static Any Pack(const T& value) {
    Any any;
    if constexpr (std::is_floating_point_v<T>) {
      any.m_kind = Any::Kind::Real;
      any.m_real = value;
    } else if constexpr (std::is_scalar_v<T>) {
      any.m_kind = std::is_same_v<T, bool> ? Any::Kind::Flag : Any::Kind::Integer;
      any.m_integer = static_cast<int64_t>(value);
    } else if constexpr (kSmall) {
      any.m_kind = Any::Kind::Small;
      any.m_type = &TypeOf<T>();
      std::memcpy(any.m_small, &value, sizeof(T));
    } else {
      any.m_kind = Any::Kind::Object;
      any.m_type = &TypeOf<T>();
      any.m_object = New<Box<T>>(value);
    }
    return any;
  }

  static T Unpack(const Any& any) {
    if constexpr (std::is_same_v<T, bool>) {
      return any.flag();
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(any.real());
    } else if constexpr (std::is_integral_v<T>) {
      return Detail::NarrowInteger<T>(any.integer());
    } else if constexpr (std::is_enum_v<T>) {
      return Detail::ToEnumerator<T>(any.integer());
    } else {
      if constexpr (kSmall) {
        if (any.Holds<T>()) return *reinterpret_cast<const T*>(any.m_small);
      }
      if (const auto* box = dynamic_cast<const Box<T>*>(any.m_object.get())) return box->value;
      any.ThrowNotA(TypeOf<T>().name());
    }
  }
};

template <>
struct AnyTraits<Any> {
  static constexpr Shape shape{Shape::Kind::Anything, true};
  static Any Pack(const Any& value) { return value; }
  static Any Unpack(const Any& any) { return any; }
};

template <class T>
requires std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> || std::is_same_v<T, const char*>
struct AnyTraits<T> {
  static constexpr Shape shape{Shape::Kind::Text};
  static Any Pack(const T& value) { return std::string(value); }
  /// A view lasts as long as the `Any`.
  static T Unpack(const Any& any) { return any.text(); }
};

template <class T>
struct AnyTraits<std::optional<T>> {
  static constexpr Shape shape{kShapeOf<T>.kind, true, kShapeOf<T>.type, kShapeOf<T>.element};
  static Any Pack(const std::optional<T>& value) { return value ? Any::Of(*value) : Any(); }
  static std::optional<T> Unpack(const Any& any) { return any.empty() ? std::nullopt : std::optional(any.As<T>()); }
};

template <>
struct AnyTraits<Ref<Object>> {
  static constexpr Shape shape{Shape::Kind::Object, true, &TypeOf<Object>};
  static Any Pack(Ref<Object> object);
  static Ref<Object> Unpack(const Any& any);
};

namespace Detail {

/// The object of `any`, which may be absent or destroyed. Throws when it holds something that is no `type`.
Ref<Object> ObjectOf(const Any& any, const Type& type);

}  // namespace Detail

template <class T>
struct AnyTraits<Ref<T>> {
  static constexpr Shape shape{Shape::Kind::Object, true, &TypeOf<T>};
  static Any Pack(const Ref<T>& ref) { return AnyTraits<Ref<Object>>::Pack(ref.identity()); }
  static Ref<T> Unpack(const Any& any) { return Detail::FromObject<T>(Detail::ObjectOf(any, TypeOf<T>()).identity()); }
};

template <class T>
requires std::is_class_v<T>
struct AnyTraits<T*> {
  static constexpr Shape shape = kShapeOf<Ref<T>>;
  static Any Pack(T* object) { return Ref<T>(object); }
};

template <class T>
struct AnyTraits<Weak<T>> {
  static constexpr Shape shape = kShapeOf<Ref<T>>;
  static Any Pack(const Weak<T>& weak) { return weak.Lock(); }
  static Weak<T> Unpack(const Any& any) { return any.As<Ref<T>>(); }
};

template <class T>
struct AnyTraits<Lease<T>> {
  static constexpr Shape shape = kShapeOf<Ref<T>>;
  static Any Pack(const Lease<T>& lease) { return lease.Lock(); }
  static Lease<T> Unpack(const Any& any) { return any.As<Ref<T>>(); }
};

// Defined in base/list.h. Declared here so that a vector is never mistaken for a struct.
template <class T>
struct AnyTraits<std::vector<T>>;
