/*
 * Checks that the profiler's allocated total rises by a 48 MiB block and falls again when it is
 * freed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/platform/profiler.h"

namespace {

using Engine::Profiler;

TEST(Profiler, FollowsWhatTheHeapHandsOutAndTakesBack) {
  constexpr int64_t kBlock = 48 << 20;
  const int64_t before = Profiler::totalAllocatedMemory();
  auto block = std::make_unique<char[]>(kBlock);
  std::memset(block.get(), 1, kBlock);
  const int64_t during = Profiler::totalAllocatedMemory();
  EXPECT_GE(during - before, kBlock);
  EXPECT_GE(Profiler::totalReservedMemory(), during);
  block.reset();
  // Half a block of slack leaves room for other allocations made meanwhile.
  EXPECT_LE(Profiler::totalAllocatedMemory(), during - kBlock / 2);
}

}  // namespace
