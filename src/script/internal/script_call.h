#pragma once

#include "script/bridge/lua_value.h"

namespace Lua {

/// Where a call that Lua answers differs from an ordinary callback.
struct CallNotes {
  /// One bit for each parameter that the script does not get: the `OUT` ones.
  uint32_t hidden = 0;
  /// The last result of a method that returns a reference, a pointer or a view: it must outlive the call.
  Ref<Object> kept;
};

template <class A>
void AppendArgument(std::vector<Any>& arguments, const std::remove_reference_t<A>& value, bool hidden) {
  if constexpr (std::is_same_v<std::remove_cvref_t<A>, VarArgs>) {
    arguments.insert(arguments.end(), value.begin(), value.end());
  } else if (!hidden) {
    arguments.push_back(Detail::PackParameter<A>(value));
  }
}

/// A script's result as what the method returns.
template <class R>
R MethodResult(const Any& result, CallNotes& notes) {
  using Plain = std::remove_cvref_t<R>;
  if constexpr (Detail::kIsObjectParameter<R>) {
    const auto object = result.As<Ref<Plain>>();
    notes.kept = object.identity();
    return *object;
  } else if constexpr (std::is_pointer_v<Plain> && !std::is_same_v<Plain, const char*>) {
    const auto object = result.As<Ref<std::remove_pointer_t<Plain>>>();
    notes.kept = object.identity();
    return object.get();
  } else if constexpr (std::is_same_v<Plain, const char*>) {
    return MethodResult<const std::string&>(result, notes).c_str();
  } else if constexpr (std::is_same_v<Plain, std::string_view>) {
    return MethodResult<const std::string&>(result, notes);
  } else if constexpr (std::is_reference_v<R>) {
    if (!notes.kept) notes.kept = New<Box<Plain>>();
    return static_cast<Box<Plain>&>(*notes.kept).value = Detail::UnpackResult<Plain>(result);
  } else {
    return Detail::UnpackResult<Plain>(result);
  }
}

/// Calls a Lua function in place of a C++ method, with the arguments that the method's wrapper would take and the
/// results that it would give. `arguments` holds what goes before them.
template <class R, class... A>
[[gnu::noinline]] R CallInsteadOfMethod(Callable& function, CallNotes& notes, std::vector<Any> arguments,
                                        std::remove_reference_t<A>&... args) {
  constexpr int kFirstExtra = std::is_void_v<R> ? 0 : 1;
  [[maybe_unused]] int position = 0;
  (AppendArgument<A>(arguments, args, notes.hidden >> position++ & 1), ...);
  std::array<Any, (kFirstExtra + ... + Detail::kIsWrittenBack<A>)> results;
  function.Call(arguments, results);
  [[maybe_unused]] const Any* extra = results.data() + kFirstExtra;
  (Detail::WriteBack<A>(args, extra), ...);
  if constexpr (!std::is_void_v<R>) return MethodResult<R>(results[0], notes);
}

}  // namespace Lua
