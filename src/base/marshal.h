#pragma once

// Calls across `Any`: from typed C++ into a `Callable`, and from a `Callable` into typed C++.

#include <array>
#include <tuple>

#include "base/list.h"

namespace Detail {

/// A reference to an object, as opposed to a reference to a value.
template <class A>
inline constexpr bool kIsObjectParameter = std::is_reference_v<A>&& std::is_polymorphic_v<std::remove_cvref_t<A>>;

/// A writable reference to a value: its new value travels as an extra result.
template <class A>
inline constexpr bool kIsWrittenBack =
    std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>> && !kIsObjectParameter<A>;

template <class A>
Any PackParameter(const std::remove_reference_t<A>& value) {
  if constexpr (kIsObjectParameter<A>) {
    return Ref<Object>(ToObject(&value));
  } else {
    return Any::Of(value);
  }
}

/// Gives something that binds to a parameter of type `A`.
template <class A>
decltype(auto) UnpackParameter(const Any& any) {
  if constexpr (kIsObjectParameter<A>) {
    // `any` keeps the object alive.
    auto* object = dynamic_cast<std::remove_cvref_t<A>*>(any.object().get());
    if (!object) any.ThrowNotA(TypeOf<std::remove_cvref_t<A>>().name());
    return *object;
  } else {
    return any.As<std::remove_cvref_t<A>>();
  }
}

/// Lua's habits: a function that returns nothing gives the zero of the type, and any value is a truth value.
template <class R>
R UnpackResult(const Any& result) {
  if constexpr (std::is_same_v<R, bool>) {
    return result.kind() == Any::Kind::Flag ? result.flag() : !result.empty();
  } else if constexpr (std::is_default_constructible_v<R>) {
    return result.empty() ? R() : result.As<R>();
  } else {
    return UnpackParameter<R>(result);
  }
}

template <class A>
void WriteBack(std::remove_reference_t<A>& parameter, const Any*& result) {
  if constexpr (kIsWrittenBack<A>) {
    if (!result->empty()) parameter = result->As<std::remove_cvref_t<A>>();
    ++result;
  }
}

template <class R, class... A>
R CallThroughAny(Callable& function, A... args) {
  constexpr int kFirstExtra = std::is_void_v<R> ? 0 : 1;
  const std::array<Any, sizeof...(A)> arguments{PackParameter<A>(args)...};
  std::array<Any, (kFirstExtra + ... + kIsWrittenBack<A>)> results;
  function.Call(arguments, results);
  [[maybe_unused]] const Any* extra = results.data() + kFirstExtra;
  (WriteBack<A>(args, extra), ...);
  if constexpr (!std::is_void_v<R>) return UnpackResult<R>(results[0]);
}

template <class R, class... A, class F, size_t... I>
void CallFromAny(const F& function, std::span<const Any> arguments, std::span<Any> results, std::index_sequence<I...>) {
  [[maybe_unused]] const Any nothing{};
  [[maybe_unused]] std::tuple<decltype(UnpackParameter<A>(nothing))...> values{
      UnpackParameter<A>(I < arguments.size() ? arguments[I] : nothing)...};
  [[maybe_unused]] auto give = [&, next = size_t{0}](Any result) mutable {
    if (next < results.size()) results[next++] = std::move(result);
  };
  if constexpr (std::is_void_v<R>) {
    function(std::get<I>(values)...);
  } else {
    give(PackParameter<R>(function(std::get<I>(values)...)));
  }
  ((kIsWrittenBack<A> ? give(PackParameter<A>(std::get<I>(values))) : void()), ...);
}

}  // namespace Detail
