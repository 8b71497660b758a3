/*
 * Collects Lua garbage before trimming the heap, and measures the heap in use.
 */
#include "script/collector.h"

#include <malloc.h>

#include "script/lua_manager.h"

void Collector::Collect() {
  if (const Ref<LuaEnv> lua = LuaManager::Instance().luaEnv()) lua->FullCollect();
  malloc_trim(0);
}

int64_t Collector::GetTotalMemory() {
  const struct mallinfo2 heap = mallinfo2();
  // Blocks that the allocator mapped on their own are counted only in `hblkhd`.
  return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
}
