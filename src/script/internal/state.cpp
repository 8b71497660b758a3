#include "script/internal/state.h"

#include "base/main_thread.h"
#include "script/internal/stack.h"

namespace Lua {

namespace {

constexpr std::string_view kTraceback = "\nstack traceback:";
/// The collector's work for each byte allocated, in hundredths of its usual pace (the smallest that it takes).
constexpr int kCollectorStepMultiplier = 1;

/// A coroutine or a userdata that is not ours: C++ can only hand it back.
class OpaqueValue final : public Object, public LuaValue {
  void Orphan() override { MarkDestroyed(); }
};

Ref<Object> NewHolder(int luaType) {
  if (luaType == LUA_TTABLE) return New<LuaTable>();
  if (luaType == LUA_TFUNCTION) return New<LuaFunction>();
  return New<OpaqueValue>();
}

/// An error that has already passed through C++ keeps the traceback of the place where it was raised.
int AddTraceback(lua_State* L) {
  const char* message = luaL_tolstring(L, 1, nullptr);
  if (std::string_view(message).find(kTraceback) == std::string_view::npos) luaL_traceback(L, L, message, 1);
  return 1;
}

[[noreturn]] void ThrowLuaError(lua_State* L) {
  const std::string_view text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "an unknown Lua error";
  const size_t end = std::min(text.find(kTraceback), text.size());
  throw LuaError(text.substr(0, end), std::string(text.substr(std::min(end + 1, text.size()))));
}

}  // namespace

State::State() : m_main(luaL_newstate()) {
  if (!m_main) throw InvalidOperation("the Lua state cannot be created");
  *static_cast<State**>(lua_getextraspace(m_main)) = this;
  // The collector's steps are kept small, so that a cycle is spread over many frames. At its usual pace it marks in a
  // few steps and sweeps the whole garbage of a cycle in one, freeing tens of thousands of objects: in a crowd of 300
  // that was a frame of twice the usual time every few hundred frames. The heap holds more garbage in return (about 3
  // times what lives, where it held 2).
  lua_gc(m_main, LUA_GCINC, 0, kCollectorStepMultiplier, 0);
}

void State::Close() {
  // The last entry to end, which may be this one, closes the interpreter.
  const Entry entry(*this);
  lua_gc(m_main, LUA_GCCOLLECT);
  m_open = false;
  for (const auto& [address, held] : std::exchange(m_held, {})) {
    if (const auto value = Cast<LuaValue>(held.Lock())) value->Orphan();
  }
}

void State::Leave() {
  if (--m_depth == 0 && !m_open) lua_close(std::exchange(m_main, nullptr));
}

Ref<Object> State::Hold(lua_State* L, int index) {
  const void* address = lua_topointer(L, index);
  if (const auto known = m_held.find(address); known != m_held.end()) {
    if (Ref<Object> object = known->second.Lock()) return object;
  }

  const Ref<Object> object = NewHolder(lua_type(L, index));
  auto& value = dynamic_cast<LuaValue&>(*object);
  if (!m_open) {
    value.Orphan();
    return object;
  }
  lua_pushvalue(L, index);
  value.m_reference = luaL_ref(L, LUA_REGISTRYINDEX);
  value.m_address = address;
  value.m_state = this;
  m_held[address] = object;
  return object;
}

void State::Push(lua_State* L, const LuaValue& value) const {
  if (value.m_state != this) throw InvalidOperation("the value belongs to another Lua state");
  lua_rawgeti(L, LUA_REGISTRYINDEX, value.m_reference);
}

void State::Forget(const void* address, int reference) {
  if (IsMainThread()) return Release(address, reference);
  std::lock_guard lock(m_droppedMutex);
  m_dropped.emplace_back(address, reference);
}

void State::ReleaseDropped() {
  std::lock_guard lock(m_droppedMutex);
  for (const auto& [address, reference] : std::exchange(m_dropped, {})) Release(address, reference);
}

void State::Release(const void* address, int reference) {
  if (!m_open || !lua_checkstack(m_main, 2)) return;
  luaL_unref(m_main, LUA_REGISTRYINDEX, reference);
  // The value may have a newer holder by now. This also runs while the old one is being freed, before its weak links
  // end.
  if (const auto known = m_held.find(address); known != m_held.end() && !known->second.Lock()) m_held.erase(known);
}

lua_State* State::Enter(size_t slots) {
  if (!IsMainThread()) throw InvalidOperation("Lua runs on the main thread only");
  if (!m_open) throw InvalidOperation("the Lua state has been released");
  if (!lua_checkstack(m_main, static_cast<int>(slots) + LUA_MINSTACK)) throw OutOfRange("Lua's stack is full");
  ++m_depth;
  return m_main;
}

Entry::Entry(State& state, size_t slots) : L(state.Enter(slots)), m_state(&state), m_top(lua_gettop(L)) {}

Entry::~Entry() {
  lua_settop(L, m_top);
  m_state->Leave();
}

void Entry::Call(size_t arguments, std::span<Any> results) const {
  const int handler = lua_gettop(L) - static_cast<int>(arguments);
  lua_pushcfunction(L, AddTraceback);
  lua_insert(L, handler);
  if (lua_pcall(L, static_cast<int>(arguments), static_cast<int>(results.size()), handler) != LUA_OK) ThrowLuaError(L);
  for (size_t i = 0; i < results.size(); ++i) results[i] = ToAny(L, handler + 1 + static_cast<int>(i));
}

}  // namespace Lua
