/*
 * Owns one Lua state and runs scripts in it. The constructor opens the libraries, publishes the
 * wrapped types and then runs a prelude that narrows the standard library; loaders added later
 * extend `require`. Code that works on the Lua stack first creates a `Lua::Entry` and uses its
 * `L`. Disposal, by hand or from the destructor, takes the patches away before it closes the
 * state.
 */
#include "script/bridge/lua_env.h"

#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "script/internal/classes.h"
#include "script/internal/patches.h"
#include "script/internal/stack.h"
#include "script/internal/state.h"

namespace {

/// Closes the standard library's ways of corrupting the interpreter, of finding code outside the game's packages, or of
/// ending the process out of order. It takes the function that quits.
constexpr std::string_view kPrelude = R"(
return function(quit)
  local load, loadfile, setupvalue, getinfo = load, loadfile, debug.setupvalue, debug.getinfo
  function _G.load(chunk, name, _, ...) return load(chunk, name, "t", ...) end
  function _G.loadfile(path, _, ...) return loadfile(path, "t", ...) end
  function _G.dofile(path) return assert(loadfile(path, "t"))() end
  -- Modules come from the preload table and the owner's loaders alone. Searching files would run whatever a folder
  -- holds under a missing module's name, and a native library is machine code that no check has seen.
  for i = #package.searchers, 2, -1 do package.searchers[i] = nil end
  package.path, package.cpath, package.loadlib = "", "", nil
  function debug.setupvalue(f, ...)
    assert(getinfo(f, "S").what ~= "C", "the upvalues of a built-in function cannot be changed")
    return setupvalue(f, ...)
  end
  function os.exit(status) quit(status == false and 1 or math.tointeger(status) or 0) end
end
)";

int Print(lua_State* L) {
  std::string line;
  for (int i = 1, count = lua_gettop(L); i <= count; ++i) {
    size_t size = 0;
    const char* text = luaL_tolstring(L, i, &size);
    line.append(i > 1 ? "\t" : "").append(text, size);
    // `luaL_tolstring` left the text on the stack. It may be popped only now that the line holds a
    // copy, since the pointer belongs to that stack value.
    lua_pop(L, 1);
  }
  Engine::Log::Say(std::move(line));
  return 0;
}

/// Precompiled chunks can corrupt the interpreter, so only text is accepted.
int Compile(lua_State* L, std::string_view source, const std::string& chunkName) {
  // The Lua parser does not skip a UTF-8 byte order mark in a buffer and would report a syntax
  // error at the first character.
  if (source.starts_with("\xEF\xBB\xBF")) source.remove_prefix(3);
  return luaL_loadbufferx(L, source.data(), source.size(), chunkName.c_str(), "t");
}

/// A searcher for `require`. Its upvalue is a loader.
int Search(lua_State* L) {
  const std::string name = luaL_checkstring(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  size_t size = 0;
  const char* source = lua_tolstring(L, -1, &size);
  // A string result tells `require` why this searcher has nothing, and it goes on to the next one.
  // A module that is found but does not compile raises an error instead, which ends the search.
  // The `@` makes Lua show the name as a source file in its messages.
  if (!source) {
    lua_pushfstring(L, "no script '%s' in the game's packages", name.c_str());
  } else if (Compile(L, {source, size}, '@' + name) != LUA_OK) {
    return luaL_error(L, "error loading module '%s':\n\t%s", name.c_str(), lua_tostring(L, -1));
  }
  return 1;
}

}  // namespace

LuaEnv::LuaEnv() : m_state(New<Lua::State>()) {
  const Lua::Entry entry(*m_state);
  luaL_openlibs(entry.L);
  lua_register(entry.L, "print", Print);
  Lua::PublishClasses(entry.L);
  using Quit = Delegate<void(int)>;
  // This has to follow `luaL_openlibs`, because the prelude replaces functions which that call
  // installs. The chunk only returns a function; the delegate made from it is called at once with
  // the quit function.
  DoString(kPrelude, "=prelude").As<Delegate<void(const Quit&)>>()(&Engine::Application::Quit);
}

LuaEnv::~LuaEnv() { Dispose(); }

void LuaEnv::AddLoader(Loader loader) {
  const Any insert = DoString("return function(f) table.insert(package.searchers, f) end");
  const Lua::Entry entry(*m_state);
  Lua::PushAny(entry.L, insert);
  Lua::PushAny(entry.L, Any::Of(loader));
  // The closure takes the loader off the stack as its first upvalue, where `Search` expects it.
  // The insert function then lies below the closure, ready for a call with one argument.
  lua_pushcclosure(entry.L, Search, 1);
  entry.Call(1, {});
}

Any LuaEnv::DoString(std::string_view source, const std::string& chunkName) {
  const Lua::Entry entry(*m_state);
  // The failed compilation left its message on the stack. Nothing has run yet, so the traceback is
  // empty.
  if (Compile(entry.L, source, chunkName) != LUA_OK) throw LuaError(lua_tostring(entry.L, -1), "");
  Any result;
  entry.Call(0, {&result, 1});
  return result;
}

Ref<LuaTable> LuaEnv::Global() const {
  const Lua::Entry entry(*m_state);
  lua_pushglobaltable(entry.L);
  return Cast<LuaTable>(m_state->Hold(entry.L, -1));
}

Ref<LuaTable> LuaEnv::NewTable() const {
  const Lua::Entry entry(*m_state);
  lua_newtable(entry.L);
  return Cast<LuaTable>(m_state->Hold(entry.L, -1));
}

void LuaEnv::Tick() { m_state->ReleaseDropped(); }

void LuaEnv::FullCollect() {
  const Lua::Entry entry(*m_state);
  // Values dropped by workers are let go first; otherwise the collector would still find them
  // referenced and keep them.
  Tick();
  // The first pass frees objects; the second, the Lua values that only those held.
  lua_gc(entry.L, LUA_GCCOLLECT);
  lua_gc(entry.L, LUA_GCCOLLECT);
}

int64_t LuaEnv::memory() const {
  const Lua::Entry entry(*m_state);
  // Lua reports whole kilobytes and the remaining bytes separately: 3 and 100 make 3172. The
  // 64-bit factor keeps the product from overflowing an `int`.
  return int64_t{1024} * lua_gc(entry.L, LUA_GCCOUNT) + lua_gc(entry.L, LUA_GCCOUNTB);
}

void LuaEnv::Dispose() {
  // Once the state is no longer open, a further call, such as the one from the destructor, ends
  // here.
  if (!m_state->isOpen()) return;
  // Patched methods run Lua functions, so the patches go before the state in which those functions
  // live is closed.
  Lua::RemoveAllPatches();
  m_state->Close();
}
