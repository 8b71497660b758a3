#pragma once

// Calls from Lua into the generated wrappers: choosing the overload, and turning exceptions into Lua errors.

#include "script/internal/classes.h"

namespace Lua {

/// Calls the overload that fits the stack best.
int CallMember(lua_State* L, const Member& member);
/// Calls the getter or the setter of a value.
int CallAccessor(lua_State* L, const Member& value, lua_CFunction accessor);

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
