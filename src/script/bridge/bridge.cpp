/*
 * Swaps a wrapped method's implementation for a Lua function and hands back the built-in one.
 */
#include "script/bridge/bridge.h"

#include "script/internal/patches.h"

Any Bridge::Patch(const Type& type, const std::string& method, const Ref<LuaFunction>& replacement) {
  Lua::Patch& patch = Lua::FindPatch(type, method);
  patch.Install(replacement);
  return patch.Original();
}
