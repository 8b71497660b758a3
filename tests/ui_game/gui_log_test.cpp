/*
 * Checks that GUILog, added to a node as a component, measures the frame rate and captures
 * messages logged on any thread into a list that starts over once it is past its limit, and that
 * each log type has its colour.
 */
#include "ui/game/debug/gui_log.h"

#include <gmock/gmock.h>

#include <thread>

#include "engine/scene/node.h"
#include "support/test_engine.h"

using tarvek::eLogType;
using tarvek::GUILog;
using testing::HasSubstr;

namespace {

class LogCaptureScript : public testing::Test {
 protected:
  // Declared before the node, the engine is built first and destroyed last.
  TestEngine engine;
  Ref<Engine::Node> host = New<Engine::Node>("GUILog");
};

TEST_F(LogCaptureScript, CapturesEveryThreadAndEmptiesPastAHundred) {
  const Ref<GUILog> log = host->AddComponent<GUILog>();
  for (int i = 0; i < 3; ++i) {
    engine.RunFrames();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the rate is sampled in real time
  }
  EXPECT_GT(log->FPS(), 0.f);
  // Each turn of the loop sleeps at least 20 ms, so the real rate is at most 50 and the bound
  // leaves room.
  EXPECT_LT(log->FPS(), 100.f);
  std::vector<tarvek::sLogData> messages = log->Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_THAT(messages[0].message, HasSubstr("\n操作系统："));
  EXPECT_THAT(messages[0].message, testing::MatchesRegex("(.|\n)*supportsShadows：(True|False)(.|\n)*"));

  std::thread worker([] {
    for (int i = 0; i < 120; ++i) Engine::Log::Warning(fmt::format("w{}", i));
  });
  worker.join();
  // The earlier list is a copy, so it is read again, after the join, when all 120 warnings have
  // been logged.
  messages = log->Messages();
  // The report and w0 to w99 make 101; w100 empties the list first and then starts it.
  ASSERT_EQ(messages.size(), 20u);
  EXPECT_EQ(messages.front().message, "w100");
  EXPECT_EQ(messages.back().message, "w119");
  EXPECT_EQ(messages.back().type, eLogType::Warning);
  EXPECT_EQ(messages.back().color, GUILog::ColorOf(eLogType::Warning));

  host->DestroyNow();
  Engine::Log::Error("after");  // no capture after its end
}

TEST(LogCaptureColours, FollowTheType) {
  EXPECT_EQ(GUILog::ColorOf(eLogType::Exception), Engine::Color(1, 0, 0, 1));
  EXPECT_EQ(GUILog::ColorOf(eLogType::Log), Engine::Color(1, 1, 1, 1));
  EXPECT_EQ(GUILog::ColorOf(eLogType::All), Engine::Color(0, 0, 0, 0));
}

}  // namespace
