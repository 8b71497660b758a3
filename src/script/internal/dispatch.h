#pragma once

// Calls from Lua into the generated wrappers: choosing the overload, and turning exceptions into Lua errors.

#include "script/internal/classes.h"

namespace Lua {

/// Calls the overload that fits the stack best.
int CallMember(lua_State* L, const Member& member);

/// Pushes the message of the Lua error that stands for an exception of a member's call.
void PushCallError(lua_State* L, const Member& member, const std::exception& error, bool takesSelf);
[[noreturn]] void ThrowNoOverload(lua_State* L, const Member& member);

/// Calls the getter or the setter of a value.
inline int CallAccessor(lua_State* L, const Member& value, lua_CFunction accessor) {
  try {
    return accessor(L);
  } catch (const std::exception& error) {
    PushCallError(L, value, error, false);
  }
  return lua_error(L);
}

/// The member whose function Lua is calling.
inline const Member& OwnMember(lua_State* L) {
  return *static_cast<const Member*>(lua_touserdata(L, lua_upvalueindex(1)));
}

/// What Lua calls for a member of one overload, which the generated code names: it calls the overload directly, with
/// the member as its upvalue for the messages of errors.
template <lua_CFunction kCall, int kFewest, int kMost, bool kTakesSelf>
int CallAlone(lua_State* L) {
  try {
    const int count = lua_gettop(L) - kTakesSelf;
    if (count < kFewest || count > kMost) [[unlikely]]
      ThrowNoOverload(L, OwnMember(L));
    return kCall(L);
  } catch (const std::exception& error) {
    PushCallError(L, OwnMember(L), error, kTakesSelf);
  }
  return lua_error(L);
}

void PushFunction(lua_State* L, const Member& member);
/// The same for a metamethod, which Lua calls with its operands in any order and of any type.
void PushOperator(lua_State* L, const Member& member);

/// Pushes the message of the Lua error that stands for an exception.
void PushError(lua_State* L, std::string_view subject, const std::exception& error);

/// A C++ function that takes its arguments straight from the stack when Lua calls it.
class StackCallable : public Callable {
 public:
  virtual int CallOnStack(lua_State* L) = 0;
};

}  // namespace Lua
