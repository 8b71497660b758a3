#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "engine/platform/log.h"
#include "support/test_engine.h"

namespace {

using namespace Engine;

/// What a receiver heard. Only its callback touches it, which the receiver promises never to run on two threads.
struct Heard {
  std::vector<std::string> messages;
  std::vector<std::thread::id> threads;
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};

  void Note(const std::string& message) {
    if (inside.fetch_add(1) != 0) overlapped = true;
    messages.push_back(message);
    threads.push_back(std::this_thread::get_id());
    inside.fetch_sub(1);
  }
};

TEST(Log, AnyThreadReceiverHearsEveryWorkerThreadAtOnceAndOneAtATime) {
  TestEngine engine;
  constexpr int kWorkers = 4, kEach = 300;
  Heard heard;
  std::vector<std::thread::id> workerIds;
  {
    const Log::AnyThreadReceiver receiver([&](const std::string& message, const std::string&, LogType type) {
      heard.Note(message);
      // Heard on the main thread a frame later, never by this receiver again.
      if (message == "w0 0" && type == LogType::Warning) Log::Info("echo of " + message);
    });
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
      workers.emplace_back([w] {
        for (int i = 0; i < kEach; ++i) Log::Warning(fmt::format("w{} {}", w, i));
      });
    }
    for (std::thread& worker : workers) {
      workerIds.push_back(worker.get_id());
      worker.join();
    }
    // Heard before the frame that hands them to the main-thread receivers.
    EXPECT_EQ(heard.messages.size(), size_t{kWorkers * kEach});
    EXPECT_EQ(engine.log.Count("w1 "), 0);
  }
  EXPECT_FALSE(heard.overlapped);
  EXPECT_THAT(heard.threads, testing::Each(testing::Ne(std::this_thread::get_id())));
  for (int w = 0; w < kWorkers; ++w) {
    // Each worker's messages arrive in the order it wrote them, on that worker.
    std::vector<std::string> own;
    for (size_t i = 0; i < heard.messages.size(); ++i) {
      if (heard.messages[i].starts_with(fmt::format("w{} ", w))) {
        own.push_back(heard.messages[i]);
        EXPECT_EQ(heard.threads[i], workerIds[w]);
      }
    }
    ASSERT_EQ(own.size(), size_t{kEach});
    EXPECT_EQ(own.back(), fmt::format("w{} {}", w, kEach - 1));
  }
  engine.RunFrames();
  EXPECT_EQ(engine.log.Count("echo of w0 0"), 1);
  EXPECT_EQ(engine.log.Count("w3 "), kEach);
}

TEST(Log, AnyThreadReceiverIsSilentOnceDestroyedWhileThreadsStillWrite) {
  std::atomic<bool> stop{false}, destroyed{false}, lateCall{false};
  std::atomic<int> calls{0};
  auto receiver = std::make_unique<Log::AnyThreadReceiver>([&](const std::string&, const std::string&, LogType) {
    if (destroyed) lateCall = true;
    ++calls;
  });
  std::vector<std::thread> writers;
  for (int w = 0; w < 3; ++w) {
    writers.emplace_back([&] {
      while (!stop) Log::Info("busy");
    });
  }
  while (calls < 100) std::this_thread::yield();
  receiver.reset();
  destroyed = true;
  const int callsAtDestruction = calls;
  for (int i = 0; i < 100; ++i) std::this_thread::yield();
  stop = true;
  for (std::thread& writer : writers) writer.join();
  EXPECT_FALSE(lateCall);
  EXPECT_EQ(calls, callsAtDestruction);

  // A receiver may end itself from inside its callback; the call that does so finishes.
  int selfCalls = 0;
  std::unique_ptr<Log::AnyThreadReceiver> once;
  once = std::make_unique<Log::AnyThreadReceiver>([&](const std::string&, const std::string&, LogType) {
    ++selfCalls;
    once.reset();
  });
  std::thread([] { Log::Info("first"), Log::Info("second"); }).join();
  EXPECT_TRUE(selfCalls == 1 && !once);
  // No frame handed the writers' lines on: they go now, to nobody, rather than to a later test's receivers.
  Log::Deliver();
}

}  // namespace

namespace {

/// What the terminal printed while `write` ran.
template <class F>
std::string Printed(F write) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  write();
  return testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
}

/// A program whose mask comes from its configuration: its lines wait for the mask, but for failures, and then show
/// by it; the game's own lines show whatever it is. Every receiver hears every line all the same.
TEST(Log, LinesWaitForTheTypesThatTheTerminalShows) {
  TestEngine engine;
  Log::AwaitShownTypes();
  const std::string early = Printed([] {
    Log::Info("an early line");
    Log::Warning("an early warning");
    Log::Error("an early failure");
  });
  EXPECT_EQ(early, "an early failure\n");

  const std::string masked = Printed([] { Log::SetShownTypes(1 << int(LogType::Error) | 1 << int(LogType::Log)); });
  EXPECT_EQ(masked, "an early line\n") << "the warning's type is not shown";

  const std::string later = Printed([] {
    Log::Warning("a later warning");
    Log::Say("the game's line");
    Log::Info("a later line");
  });
  EXPECT_EQ(later, "the game's line\na later line\n");
  std::vector<std::string> heard;
  for (const auto& entry : engine.log.entries()) heard.push_back(entry.message);
  EXPECT_THAT(heard, testing::ElementsAre("an early line", "an early warning", "an early failure", "a later warning",
                                          "the game's line", "a later line"));
  Log::SetShownTypes(~0);
}

}  // namespace
