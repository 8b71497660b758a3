#pragma once

#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/ref.h"

class Any;

/// How a C++ type looks from outside, to scripts and to files. `kShapeOf<T>` in base/any.h gives it.
struct NATIVE Shape {
  enum class Kind : uint8_t {
    Anything,
    Flag,
    Integer,
    Real,
    Text,
    Enumeration,
    Value,     ///< a copyable struct
    Object,    ///< a reference
    Sequence,  ///< a vector, an array or a list
    Map,
    Callback,
  };

  Kind kind = Kind::Anything;
  bool nullable = false;
  const Type& (*type)() = nullptr;  ///< of an enumeration, a value or an object
  const Shape* element = nullptr;   ///< of a sequence, or of a map's values
};

/// What is known of a class, struct or enumeration at run time. Every type has its name; members and enumerators come
/// from the generated `RegisterTypes` function of its library. Types are never freed.
class Type final : public Object {
 public:
  /// A stored field or a property. For a struct, the object is a `Box` of it.
  struct NATIVE Member {
    std::string_view name;
    const Shape* shape;
    Any (*get)(Object&);
    void (*set)(Object&, const Any&);  ///< null when read-only
    /// Of a stored field: gives `to` the value of `from`, an object of the same type, without boxing it. Null for a
    /// property.
    void (*copy)(const Object& from, Object& to);
  };
  struct NATIVE Enumerator {
    std::string_view name;
    int64_t value;
  };
  /// A component's public method that takes one text.
  struct NATIVE TextMethod {
    std::string_view name;
    void (*call)(Object&, const std::string&);
  };
  using InstanceTest = bool (*)(const Object&);

  NATIVE static const Type& Of(const std::type_info& info, InstanceTest test = nullptr);
  /// By full dotted name; empty when unknown.
  static Ref<const Type> Find(std::string_view name);

  /// The full dotted name, as in Lua: "Download.DownloadItem".
  PROPERTY const std::string& name() const { return m_name; }
  /// The last part of the name.
  PROPERTY std::string_view shortName() const;
  PROPERTY Ref<const Type> base() const { return m_base; }

  /// Subclasses and implemented interfaces match.
  bool IsInstance(const Object& object) const;
  /// Whether this is `other` or has it among its first bases.
  bool DerivesFrom(const Type& other) const;
  /// A new object, or a `Box` with a new struct; empty when the type has no public default constructor.
  NATIVE Ref<Object> Create() const { return m_create ? m_create() : nullptr; }

  /// Inherited fields come first. Listed once, when first asked for: no field may be registered after that.
  NATIVE const std::vector<const Member*>& StoredFields() const;
  /// The same for properties.
  NATIVE std::vector<const Member*> Properties() const;
  /// These three also search the bases, and give null for an unknown name.
  NATIVE const Member* FindStored(std::string_view name) const;
  NATIVE const Member* FindProperty(std::string_view name) const;
  NATIVE const TextMethod* FindTextMethod(std::string_view name) const;

  NATIVE std::span<const Enumerator> enumerators() const { return m_enumerators; }
  /// The name of an enumeration's value; its digits when it has none.
  std::string NameOf(int64_t value) const;
  std::optional<int64_t> ValueOf(std::string_view name, bool ignoreCase = false) const;
  /// Whether `value` is an enumerator, or a combination of them in one marked `FLAGS`.
  bool Accepts(int64_t value) const;

 private:
  template <class T>
  friend class TypeBuilder;

  explicit Type(std::string name) : m_name(std::move(name)) {}
  std::vector<const Member*> Members(std::vector<Member> Type::*table) const;
  template <class Entry>
  const Entry* FindInherited(std::vector<Entry> Type::*table, std::string_view name) const;

  std::string m_name;
  const Type* m_base = nullptr;
  std::atomic<InstanceTest> m_instanceTest{nullptr};
  Ref<Object> (*m_create)() = nullptr;
  std::vector<Member> m_stored;
  mutable std::once_flag m_storedListing;
  mutable std::optional<std::vector<const Member*>> m_storedFields;  ///< with the inherited ones
  std::vector<Member> m_properties;
  std::vector<TextMethod> m_textMethods;
  std::vector<Enumerator> m_enumerators;
  int64_t m_bits = 0;  ///< of an enumeration marked `FLAGS`: all of its values together
};

template <class T>
const Type& TypeOf() {
  static const Type& type = Type::Of(typeid(T), [](const Object& object) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Object>) {
      return true;
    } else if constexpr (std::is_polymorphic_v<T>) {
      return dynamic_cast<const T*>(&object) != nullptr;
    } else {
      return false;
    }
  });
  return type;
}

template <class E>
std::string EnumName(E value) {
  return TypeOf<E>().NameOf(static_cast<int64_t>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false) {
  const std::optional<int64_t> value = TypeOf<E>().ValueOf(name, ignoreCase);
  return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

/// The readable form of a linker symbol.
std::string Demangle(const char* symbol);
