/*
 * Compares calls from Lua into C++ through LuaEnv with the same loops over a binding written by
 * hand on the plain Lua API, and a call of Zoo::Animal::Twice with one of an ordinary function.
 * Both Lua sides run the same script text on a Zoo::Animal, so the difference lies in the binding.
 */
#include <cstring>
#include <lua.hpp>

#include "script/bridge/lua_env.h"
#include "script_fixture/zoo.h"
#include "support/allocations.h"

namespace {

// Must equal the loop count written in the scripts below, or the items per second come out wrong.
constexpr int kCalls = 1000;
constexpr const char* kCallLoop = "return function(a) for i = 1, 1000 do a:Feed(0) end end";
constexpr const char* kReadLoop = "return function(a) local w for i = 1, 1000 do w = a.weight end end";
// As a crowd's frame hands its paths to the walks.
constexpr const char* kPathLoop = R"(return function(a)
  local path = {Engine.Vector3.zero, Engine.Vector3.one, Engine.Vector3.up}
  for i = 1, 1000 do a:PathLength(path) end
end)";

void Generated(benchmark::State& state, const char* loop) {
  RegisterZoo();
  LuaEnv lua;
  const auto run = lua.DoString(loop).As<Delegate<void(Zoo::Animal&)>>();
  const auto animal = New<Zoo::Animal>();
  // One run ahead of the counter, so that what happens only on the first call is not measured.
  run(*animal);
  const AllocationCounter allocations(state);
  for (auto _ : state) run(*animal);
  state.SetItemsProcessed(state.iterations() * kCalls);
}

// The userdata holds a bare pointer to the animal. Its type is not checked, so only these scripts
// may call the functions built on it.
Zoo::Animal& Unchecked(lua_State* L) { return **static_cast<Zoo::Animal**>(lua_touserdata(L, 1)); }

int FeedByHand(lua_State* L) {
  lua_pushinteger(L, Unchecked(L).Feed(static_cast<int>(lua_tointeger(L, 2))));
  return 1;
}

/// The least that an object with one field and one method can do.
int IndexByHand(lua_State* L) {
  // Any key other than "weight" yields the method, which is enough for the two loops that use it.
  std::strcmp(lua_tostring(L, 2), "weight") == 0 ? lua_pushinteger(L, Unchecked(L).weight)
                                                 : lua_pushcfunction(L, FeedByHand);
  return 1;
}

void HandWritten(benchmark::State& state, const char* loop) {
  const auto animal = New<Zoo::Animal>();
  lua_State* L = luaL_newstate();
  (void)luaL_dostring(L, loop);
  *static_cast<Zoo::Animal**>(lua_newuserdatauv(L, sizeof(void*), 0)) = animal.get();
  // Slot 1 of the stack holds the script's function and slot 2 the userdata; setting the metatable
  // pops it and leaves just these two.
  lua_newtable(L);
  lua_pushcfunction(L, IndexByHand);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
  for (auto _ : state) {
    // lua_call removes the function and its argument, so copies are pushed and the originals stay
    // for the next round.
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_call(L, 1, 0);
  }
  lua_close(L);
  state.SetItemsProcessed(state.iterations() * kCalls);
}

// Keeps the compiler from inlining the function or using what it knows of its body, so a real call
// is timed.
[[gnu::noipa]] int OrdinaryTwice(int value) { return 2 * value; }

void Call(benchmark::State& state, int (*function)(int)) {
  RegisterZoo();
  for (auto _ : state) benchmark::DoNotOptimize(function(1));
}

BENCHMARK_CAPTURE(Generated, MethodCall, kCallLoop);
BENCHMARK_CAPTURE(HandWritten, MethodCall, kCallLoop);
BENCHMARK_CAPTURE(Generated, FieldRead, kReadLoop);
BENCHMARK_CAPTURE(Generated, PathArgument, kPathLoop);
BENCHMARK_CAPTURE(HandWritten, FieldRead, kReadLoop);
BENCHMARK_CAPTURE(Call, Patchable, Zoo::Animal::Twice);
BENCHMARK_CAPTURE(Call, Ordinary, OrdinaryTwice);

}  // namespace
