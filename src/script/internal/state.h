#pragma once

#include <lua.hpp>
#include <mutex>
#include <unordered_map>

#include "script/bridge/lua_value.h"

namespace Lua {

/// The interpreter, and the values of it that C++ holds. Those keep this object, though not the interpreter, alive.
class State final : public Object {
 public:
  State();

  /// Of any of its coroutines.
  static State& Of(lua_State* L) { return **static_cast<State**>(lua_getextraspace(L)); }

  bool isOpen() const { return m_open; }
  void Close();

  /// The one object for a table, function, coroutine or foreign userdata.
  Ref<Object> Hold(lua_State* L, int index);
  void Push(lua_State* L, const LuaValue& value) const;
  /// For a value whose object is gone; from any thread.
  void Forget(const void* address, int reference);
  void ReleaseDropped();

 private:
  friend class Entry;

  void Release(const void* address, int reference);
  lua_State* Enter(size_t slots);
  void Leave();

  lua_State* m_main;
  bool m_open = true;
  int m_depth = 0;
  std::unordered_map<const void*, Weak<Object>> m_held;
  std::mutex m_droppedMutex;
  std::vector<std::pair<const void*, int>> m_dropped;
};

/// C++ working on the main Lua thread. It leaves the stack as it found it and keeps the interpreter open meanwhile.
class Entry {
 public:
  /// Throws off the main thread and after the state was released.
  explicit Entry(State& state, size_t slots = 0);
  Entry(const Entry&) = delete;
  ~Entry();

  /// Calls the function that lies under the arguments. Throws `LuaError`.
  void Call(size_t arguments, std::span<Any> results) const;

  lua_State* const L;

 private:
  Ref<State> m_state;
  int m_top;
};

}  // namespace Lua
