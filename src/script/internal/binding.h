#pragma once

// What the generated wrappers are written in. `A` is always a parameter's type as declared.

#include "base/event.h"
#include "script/internal/dispatch.h"
#include "script/internal/implementation.h"
#include "script/internal/patches.h"
#include "script/internal/stack.h"

namespace Lua {

/// Lets any type be written where a declaration needs a simple name.
template <class T>
using Same = T;

/// Reads an argument into something that lasts for the call.
template <class A>
inline auto Argument(lua_State* L, int index) {
  using Plain = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<Plain, VarArgs>) {
    return ToAnys(L, index);
  } else if constexpr (Detail::kIsObjectParameter<A>) {
    Ref<Plain> object = To<Ref<Plain>>(L, index);
    if (!object) ThrowExpected(L, index, TypeOf<Plain>());
    return object;
  } else if constexpr (kIsListByReference<A>) {
    return ListRoom<typename Plain::value_type>(L, index);
  } else {
    return To<Plain>(L, index);
  }
}

/// Hands over what `Argument` read, as exactly the parameter's type so that the right overload is called.
template <class A, class Held>
inline decltype(auto) Pass(Held& held) {
  if constexpr (std::is_same_v<std::remove_cvref_t<A>, VarArgs>) {
    return VarArgs(held);
  } else if constexpr (Detail::kIsObjectParameter<A> || kIsListByReference<A>) {
    return static_cast<A>(*held);
  } else {
    return static_cast<A&&>(held);
  }
}

/// Pushes the new value of a reference parameter, and gives the number of results that this adds.
template <class A, class Held>
inline int GiveBack(lua_State* L, const Held& held) {
  if constexpr (Detail::kIsWrittenBack<A>) Push(L, held);
  return Detail::kIsWrittenBack<A>;
}

/// Whether the script passed nothing but nils from an index on, which leaves those parameters their defaults.
inline bool Omitted(lua_State* L, int index) {
  while (lua_isnil(L, index)) ++index;
  return lua_isnone(L, index);
}

template <class T, class... A>
void Construct(lua_State* L, A&&... args) {
  if constexpr (std::is_base_of_v<Object, T> && std::is_constructible_v<T, A...>) {
    Push(L, New<T>(std::forward<A>(args)...));
  } else if constexpr (!std::is_polymorphic_v<T> && std::is_constructible_v<T, A...>) {
    PushStruct(L, T(std::forward<A>(args)...));
  } else {
    throw InvalidOperation("it cannot be constructed");
  }
}

template <class A>
inline constexpr Shape kParameterShape = [] {
  if constexpr (Detail::kIsObjectParameter<A>) {
    Shape shape = kShapeOf<Ref<std::remove_cvref_t<A>>>;
    shape.nullable = false;
    return shape;
  } else {
    return kShapeOf<std::remove_cvref_t<A>>;
  }
}();

template <class... A>
inline constexpr std::array<const Shape*, sizeof...(A)> kParameters{&kParameterShape<A>...};

/// The address of a method's own code, also of a virtual one. GCC gives it only for a literal member pointer, which a
/// template argument is and a cast that picks an overload is not.
template <class Pointer, Pointer kMethod>
void* EntryOf() {
  return (void*)kMethod;
}

template <class... B>
inline constexpr std::array<const Class*, sizeof...(B)> kBases{&s_classOf<B>...};

/// Fills in what follows from the type alone. A class of static members has no instances to store.
template <class T, bool kHasInstances>
Class& Describe() {
  Class& wrapped = s_classOf<T>;
  wrapped.type = &TypeOf<T>();
  wrapped.isObject = std::is_base_of_v<Object, T>;
  if constexpr (kHasInstances && !std::is_polymorphic_v<T>) {
    static_assert(std::is_copy_constructible_v<T>, "scripts need a copyable struct, or a class derived from Object");
    wrapped.pack = [](const void* value) { return Any::Of(*static_cast<const T*>(value)); };
    wrapped.box = [](const void* value) { return Ref<Object>(New<Box<T>>(*static_cast<const T*>(value))); };
    wrapped.push = [](lua_State* L, const Any& value) { PushStruct(L, value.As<T>()); };
    if constexpr (!std::is_trivially_destructible_v<T>)
      wrapped.destroy = [](void* value) { static_cast<T*>(value)->~T(); };
  }
  return wrapped;
}

}  // namespace Lua
