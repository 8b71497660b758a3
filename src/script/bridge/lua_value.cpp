/*
 * Lets C++ call Lua functions and use Lua tables. Each operation pushes the held value on the
 * stack of its state and converts between `Any` and Lua on the way in and out. A table can also
 * stand in for a C++ interface, through the class bound to that interface.
 */
#include "script/bridge/lua_value.h"

#include "script/internal/classes.h"
#include "script/internal/stack.h"
#include "script/internal/state.h"

LuaValue::~LuaValue() {
  // A value that was never tied to a state has nothing to give back.
  if (m_state) m_state->Forget(m_address, m_reference);
}

Lua::State& LuaValue::state() const { return *m_state; }

void LuaFunction::Call(std::span<const Any> arguments, std::span<Any> results) {
  const Lua::Entry entry(state(), arguments.size() + results.size());
  state().Push(entry.L, *this);
  for (const Any& argument : arguments) Lua::PushAny(entry.L, argument);
  entry.Call(arguments.size(), results);
}

Any LuaTable::Get(const Any& key) const {
  const Lua::Entry entry(state());
  // The access runs inside a C function so that it falls under the protected call: an `__index`
  // metamethod may raise an error. Index 1 is the table, and the key on top is replaced by the
  // result.
  lua_pushcfunction(entry.L, [](lua_State* L) {
    lua_gettable(L, 1);
    return 1;
  });
  state().Push(entry.L, *this);
  Lua::PushAny(entry.L, key);
  Any value;
  entry.Call(2, {&value, 1});
  return value;
}

void LuaTable::Set(const Any& key, const Any& value) {
  const Lua::Entry entry(state());
  lua_pushcfunction(entry.L, [](lua_State* L) {
    lua_settable(L, 1);
    return 0;
  });
  state().Push(entry.L, *this);
  Lua::PushAny(entry.L, key);
  Lua::PushAny(entry.L, value);
  entry.Call(3, {});
}

std::vector<Any> LuaTable::Values() const {
  const Lua::Entry entry(state());
  state().Push(entry.L, *this);
  std::vector<Any> values;
  Lua::ForEachItem(entry.L, -1, [&] { values.push_back(Lua::ToAny(entry.L, -1)); });
  return values;
}

std::vector<std::pair<Any, Any>> LuaTable::Entries() const {
  const Lua::Entry entry(state());
  state().Push(entry.L, *this);
  std::vector<std::pair<Any, Any>> entries;
  // `lua_next` needs the previous key on top of the stack, so each round pops only the value. Lua
  // does not define the order of the entries.
  for (lua_pushnil(entry.L); lua_next(entry.L, -2); lua_pop(entry.L, 1)) {
    entries.emplace_back(Lua::ToAny(entry.L, -2), Lua::ToAny(entry.L, -1));
  }
  return entries;
}

Ref<Object> LuaTable::Implement(const Type& interface) {
  std::erase_if(m_implementations, [](const Weak<Object>& known) { return !known; });
  for (const Weak<Object>& known : m_implementations) {
    // The lock keeps the object alive between the check and the return.
    if (Ref<Object> object = known.Lock(); object && interface.IsInstance(*object)) return object;
  }
  const Lua::Class* bound = Lua::FindClass(interface);
  // An interface that is not bound, or that no table can implement, gives null.
  if (!bound || !bound->implement) return nullptr;
  Ref<Object> object = bound->implement(*this);
  m_implementations.emplace_back(object);
  return object;
}
