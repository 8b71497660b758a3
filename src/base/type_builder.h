/*
 * Turns what the compiler knows of `T` into the run-time tables of its `Type`. Members become
 * lambdas that take a plain `Object`, find the `T` in it through `Self` and pass its value out or
 * in as an `Any`. All calls fill the one record that `TypeOf<T>` gives, and stored fields must be
 * registered before that record's field list is first asked for.
 */
#pragma once

// What the generated `RegisterTypes` functions are written in.

#include <utility>

#include "base/delegate.h"

/// Fills in the `Type` of `T`.
template <class T>
class TypeBuilder {
 public:
  template <class B>
  void Base() {
    m_type.m_base = &TypeOf<B>();
  }

  // A type that fits no branch keeps a null factory, so `Type::Create` gives an empty reference.
  // That goes for a polymorphic struct that is no `Object`, too.
  void Creatable() {
    if constexpr (!std::is_default_constructible_v<T>) {
      return;
    } else if constexpr (std::is_base_of_v<Object, T>) {
      m_type.m_create = [] { return Ref<Object>(New<T>()); };
    } else if constexpr (!std::is_polymorphic_v<T> && std::is_copy_constructible_v<T>) {
      m_type.m_create = [] { return Ref<Object>(New<Box<T>>()); };
    }
  }

  template <auto Field>
  void Stored(std::string_view name) {
    using V = std::remove_reference_t<decltype(std::declval<T&>().*Field)>;
    // The list is made once and holds `Member` pointers. A later field would be missing from it,
    // and the push could move the entries it points at.
    if (m_type.m_storedFields) {
      throw InvalidOperation("{} gets the field {} after its fields were listed", m_type.name(), name);
    }
    // The field is a template argument, so the lambdas capture nothing and convert to the plain
    // function pointers of `Member`.
    m_type.m_stored.push_back({name, &kShapeOf<V>, [](Object& object) { return Any::Of(Self(object).*Field); },
                               [](Object& object, const Any& value) { Self(object).*Field = value.As<V>(); },
                               [](const Object& from, Object& to) { Self(to).*Field = Self(from).*Field; }});
  }

  template <auto Getter>
  void Property(std::string_view name, void (*set)(Object&, const Any&) = nullptr) {
    using R = decltype((std::declval<T&>().*Getter)());
    using V =
        std::conditional_t<Detail::kIsObjectParameter<R>, Ref<std::remove_reference_t<R>>, std::remove_cvref_t<R>>;
    m_type.m_properties.push_back({name, &kShapeOf<V>,
                                   [](Object& object) { return Detail::PackParameter<R>((Self(object).*Getter)()); },
                                   set, nullptr});
  }

  template <auto Getter, auto Setter>
  void Property(std::string_view name) {
    Property<Getter>(name, [](Object& object, const Any& value) { Write(Self(object), Setter, value); });
  }

  void TextMethod(std::string_view name, void (*call)(Object&, const std::string&)) {
    m_type.m_textMethods.push_back({name, call});
  }

  // With `flags`, the values 1, 2 and 4 leave 7 in `m_bits`; without it, `m_bits` gains nothing.
  void Enumerators(std::initializer_list<Type::Enumerator> enumerators, bool flags) {
    m_type.m_enumerators = enumerators;
    for (const auto& entry : enumerators) m_type.m_bits |= flags ? entry.value : 0;
  }

 private:
  static T& Self(Object& object) { return const_cast<T&>(Self(std::as_const(object))); }
  // Casting to a reference throws `std::bad_cast` when the object is of another type. A struct is
  // no `Object` itself, so it is looked for inside its `Box`.
  static const T& Self(const Object& object) {
    if constexpr (std::is_polymorphic_v<T>) {
      return dynamic_cast<const T&>(object);
    } else {
      return dynamic_cast<const Box<T>&>(object).value;
    }
  }

  template <class C, class R, class A>
  static void Write(T& self, R (C::*setter)(A), const Any& value) {
    (self.*setter)(Detail::UnpackParameter<A>(value));
  }

  Type& m_type = const_cast<Type&>(TypeOf<T>());
};
