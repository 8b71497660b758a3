#pragma once

// The tables that the generated code fills, and what makes Lua types of them.

#include <lua.hpp>

#include "script/bridge/lua_value.h"

namespace Lua {

class Patch;
struct Class;

struct Overload {
  static constexpr int kAnyNumber = 1 << 20;

  lua_CFunction call;
  /// Of the arguments that a script passes, without the object.
  std::span<const Shape* const> parameters;
  int fewest;
  int most;
  bool takesSelf;
  /// Of a member that has no other overload: checks the count of the arguments and calls `call` without a choice.
  lua_CFunction alone = nullptr;
};

struct Member {
  enum class Kind : uint8_t { Method, Extension, Operator, Constructor, Value, StaticValue };

  Kind kind;
  const char* name;
  std::span<const Overload> overloads = {};
  /// A value's accessors. The object is at 1 and the new value at 3.
  lua_CFunction get = nullptr;
  lua_CFunction set = nullptr;
  /// The type of the value, or the type that an extension extends.
  const Shape* shape = nullptr;
  /// Set at registration.
  const Class* owner = nullptr;
};

/// A wrapped class, struct or enumeration.
struct Class {
  const Type* type = nullptr;
  /// The first one is the parent; the others are interfaces.
  std::span<const Class* const> bases;
  std::span<Member> members;
  /// Further dotted names under which scripts find it: a class's public alias of a type names that type in the class's
  /// table too.
  std::span<const char* const> aliases;
  std::span<Patch* const> patches;
  /// Of a bound interface.
  Ref<Object> (*implement)(LuaTable&) = nullptr;

  // Of a struct, which lives inside its userdata.
  Any (*pack)(const void* value) = nullptr;
  Ref<Object> (*box)(const void* value) = nullptr;
  void (*push)(lua_State* L, const Any& value) = nullptr;
  void (*destroy)(void* value) = nullptr;

  bool isObject = false;

  bool DerivesFrom(const Class& other) const {
    const Class* current = this;
    while (current != &other && !current->bases.empty()) current = current->bases.front();
    return current == &other;
  }
};

template <class T>
inline constinit Class s_classOf;

/// At start-up, before any state or worker exists.
void RegisterClass(Class& wrapped);
const std::vector<const Class*>& AllClasses();
/// Null when the type is not wrapped.
const Class* FindClass(const Type& type);
/// The most derived wrapped class of an object.
const Class& ClassOf(const Object& object);

/// Makes each class a global table, by its full name.
void PublishClasses(lua_State* L);
/// The metatable of its instances, built on first use.
void PushMetatable(lua_State* L, const Class& wrapped);
/// The table that stands for the type.
void PushTypeTable(lua_State* L, const Class& wrapped);
/// Null when the value is not such a table.
const Class* ToTypeTable(lua_State* L, int index);

}  // namespace Lua
