/*
 * Checks the process-wide buffer pool by taking buffers out, handing them back and comparing the
 * idle total or the pool's own text. The fixture starts the core services before it asks for the
 * pool, as members are initialized in the order they are declared. iNowAllocBytes counts what lies
 * idle, so it falls to 0 once the kept buffers are out again. The expected totals rest on a pool
 * that is empty when a test begins.
 */
#include "core/memory/memory_allocator.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/memory/memory_allocator_check.h"
#include "support/core_services.h"

using namespace Memory;

namespace {

constexpr uint32_t kStep = 128 << 10;
constexpr uint32_t kMegabyte = 1 << 20;

class Buffers : public testing::Test {
 protected:
  CoreServices core;
  MemoryAllocator& pool = MemoryAllocator::Instance();
};

TEST_F(Buffers, TheSmallestThatFitsIsReused) {
  // Capacity is rounded up to the next step, and a size that is already a whole step gets one
  // more: 100 gives 131072 and 131072 gives 262144, together the 393216 below.
  const auto small = pool.GetBuffer(100), large = pool.GetBuffer(kStep);
  EXPECT_EQ(small->size(), 100u);
  pool.RecoverBuffer(large);
  pool.RecoverBuffer(small);
  EXPECT_EQ(pool.GetBuffersStr(), "[count=2,size=393216(2-0-2-2):131072,262144,]");

  // A fixed request wants an exact capacity, so the idle 262144 is passed over for 200000 although
  // it would fit.
  EXPECT_NE(pool.GetFixedBuffer(200'000), large);
  EXPECT_EQ(pool.GetBuffer(5000), small);
  EXPECT_EQ(small->size(), 5000u);
  EXPECT_EQ(pool.GetFixedBuffer(2 * kStep), large);
  EXPECT_EQ(pool.iNowAllocBytes(), 0u);
}

TEST_F(Buffers, ARunEndsWithAnEmptyPoolAndNoCounts) {
  pool.RecoverBuffer(pool.GetBuffer(1));
  pool.LimitData();
  pool.EndRun();
  EXPECT_EQ(pool.GetBuffersStr(), "[count=0,size=0(0-0-0-0):]");
  pool.RecoverBuffer(pool.GetBuffer(1));
  EXPECT_EQ(pool.iNowAllocBytes(), kStep) << "the limits are lifted";
}

TEST_F(Buffers, BadReturnsAndSizesAreRefused) {
  const auto buffer = pool.GetBuffer(1);
  pool.RecoverBuffer(buffer);
  pool.RecoverBuffer(buffer);
  pool.RecoverBuffer(nullptr);
  EXPECT_EQ(core.log.Count("Recovery error"), 2);
  EXPECT_EQ(pool.iNowAllocBytes(), kStep);
  EXPECT_THROW(buffer->set_size(kStep + 1), OutOfRange);
  // Rounded up to a whole step this size would be 2^32, which a uint32_t cannot hold.
  EXPECT_THROW(pool.GetBuffer(UINT32_MAX), OutOfRange);
}

TEST_F(Buffers, ThePoolIsTrimmedFromItsLargest) {
  pool.RecoverBuffer(New<MemoryBuffer>(10 * kMegabyte));
  EXPECT_EQ(pool.iNowAllocBytes(), 0u);
  const auto largest = New<MemoryBuffer>(9 * kMegabyte);
  pool.RecoverBuffer(largest);
  for (const uint32_t size : {3, 8}) pool.RecoverBuffer(New<MemoryBuffer>(size * kMegabyte));
  EXPECT_EQ(pool.iNowAllocBytes(), 20 * kMegabyte);
  // 9 + 3 + 8 = 20 MB may stay, but this return makes 21: the 9 and then the 8 are dropped, which
  // leaves 3 + 1 = 4. A dropped buffer loses its bytes even while the test still refers to it.
  pool.RecoverBuffer(New<MemoryBuffer>(kMegabyte));
  EXPECT_EQ(pool.iNowAllocBytes(), 4 * kMegabyte);
  EXPECT_FALSE(largest->bytes());

  pool.LimitData();
  pool.RecoverBuffer(pool.GetBuffer(1));
  EXPECT_EQ(pool.iNowAllocBytes(), 0u);
  pool.RecoverData();
  pool.RecoverBuffer(pool.GetBuffer(1));
  EXPECT_EQ(pool.iNowAllocBytes(), kStep);
}

TEST_F(Buffers, TheCheckingAidFollowsABufferThroughItsLife) {
  const auto buffer = pool.GetBuffer(1);
  MemoryAllocatorTest::UseMemory(buffer);
  MemoryAllocatorTest::UseMemory(buffer);
  EXPECT_EQ(MemoryAllocatorTest::UseTotalMemory(), kStep);
  MemoryAllocatorTest::RecoverMemory(buffer);
  MemoryAllocatorTest::RecoverMemory(buffer);
  EXPECT_EQ(MemoryAllocatorTest::IdleTotalMemory(), kStep);
  MemoryAllocatorTest::TryClearBuffer(buffer);
  EXPECT_EQ(core.log.Errors(), "____________Repet use memory.\n____________Idle list is exists.\n");
}

TEST_F(Buffers, NoTwoThreadsShareOne) {
  std::vector<std::jthread> threads;
  for (uint8_t mark = 1; mark <= 4; ++mark) {
    threads.emplace_back([this, mark] {
      for (int i = 0; i < 500; ++i) {
        const auto buffer = pool.GetBuffer(1);
        // If two threads held the same buffer, another mark could be written during the yield and
        // the read below would differ.
        buffer->data()[0] = mark;
        std::this_thread::yield();
        EXPECT_EQ(buffer->data()[0], mark);
        pool.RecoverBuffer(buffer);
      }
    });
  }
}

}  // namespace
