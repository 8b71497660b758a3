/*
 * Checks the pool's limit on running tasks, its queue of actions for the main thread, its logging
 * of failures, and its shutdown and restart. Tasks run on other threads and hand results back with
 * QueueOnMainThread; those actions run when `core` runs a frame, so tests pump frames with
 * RunUntil to see them.
 */
#include "core/frame/thread_pool_manager.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "base/main_thread.h"
#include "support/core_services.h"

namespace {

constexpr int kSlots = ThreadPoolManager::c_iMaxThreads;

class ThreadPool : public testing::Test {
 protected:
  CoreServices core;
  ThreadPoolManager& pool = ThreadPoolManager::Instance();
};

TEST_F(ThreadPool, TheNinthCallerWaitsForASlot) {
  std::latch gate(1);
  std::atomic<int> finished = 0;
  for (int i = 0; i < kSlots; ++i)
    pool.RunAsync([&] {
      gate.wait();
      ++finished;
    });
  // The extra call blocks, so it needs a thread of its own: the main thread must stay free to open
  // the gate.
  std::jthread ninth([&] {
    pool.RunAsync([] {});
    EXPECT_GT(finished, 0);
  });
  // Gives the ninth caller time to reach its wait while the gate is still shut.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  gate.count_down();
  ninth.join();
  pool.Shutdown();
  EXPECT_EQ(finished, kSlots);
}

TEST_F(ThreadPool, TasksThatFillThePoolMayEachStartAnother) {
  std::latch allRunning(kSlots);
  int reported = 0;
  for (int i = 0; i < kSlots; ++i) {
    pool.RunAsync([&] {
      // Holds the tasks until the pool is full, so that the nested calls come when no slot is
      // free. If those waited for a slot, no task could end and the pool would lock up.
      allRunning.arrive_and_wait();
      pool.RunAsync([&] { pool.QueueOnMainThread([&] { reported += IsMainThread(); }); });
    });
  }
  EXPECT_TRUE(core.RunUntil([&] { return reported == kSlots; }));
  pool.Shutdown();
}

TEST_F(ThreadPool, FailuresAreLoggedAndCostNothingElse) {
  // Twice as many tasks as slots: a failed task has to give its slot back, or the second half
  // would never start.
  for (int i = 0; i < 2 * kSlots; ++i) pool.RunAsync([] { throw Error("broken task"); });
  EXPECT_TRUE(core.RunUntil([&] { return core.log.Count("broken task") == 2 * kSlots; }));

  std::string ran;
  pool.QueueOnMainThread([] { throw Error("broken action"); });
  pool.QueueOnMainThread([&] {
    ran += 'a';
    // Queued while the queue is being run, so it waits for the next frame: "a" first, then "ab".
    pool.QueueOnMainThread([&] { ran += 'b'; });
  });
  core.RunFrames();
  EXPECT_EQ(ran, "a");
  core.RunFrames();
  EXPECT_EQ(ran, "ab");
  EXPECT_EQ(core.log.Count("broken action"), 1);
}

TEST_F(ThreadPool, ShutdownWaitsForTasksAndDropsTheirResults) {
  bool ended = false;
  pool.RunAsync([&] {
    while (!pool.IsShuttingDown()) std::this_thread::yield();
    // The loop above ends once shutdown has begun, so this result arrives too late and must not
    // run.
    pool.QueueOnMainThread([] { ADD_FAILURE(); });
    ended = true;
  });
  pool.Shutdown();
  EXPECT_TRUE(ended);
  pool.RunAsync([] { ADD_FAILURE(); });
  core.RunFrames();

  // Started again, as the next client in the same process does, it takes tasks and brings their results back.
  pool.Init();
  bool reported = false;
  pool.RunAsync([&] { pool.QueueOnMainThread([&] { reported = true; }); });
  EXPECT_TRUE(core.RunUntil([&] { return reported; }, 5.f));
}

}  // namespace
