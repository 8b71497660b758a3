/*
 * Follows a 3-second count through begin, pause, stop and a scene change. Each callback adds its
 * sign to one string, so a single comparison checks which callbacks ran and in what order. Begin
 * starts the count, and the frames that the engine runs carry it on.
 */
#include "core/routine/count_time.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "support/test_engine.h"

using namespace tarvek;

namespace {

class Count : public testing::Test {
 protected:
  // Declared first and so destroyed last, as the callbacks write to it.
  std::string events;
  TestEngine engine;
  Ref<CountTimeModel> count = CountTimeMgr::Count(3.f, UpdateLevel::S)
                                  ->OnBegin([this] { events += '<'; })
                                  ->OnUpdate([this](float time) { events += fmt::format("{}", time); })
                                  ->OnEnd([this] { events += '>'; })
                                  ->OnStop([this] { events += '!'; });
};

TEST_F(Count, RunsToItsAimOnItsOwn) {
  EXPECT_FALSE(CountTimeMgr::Count(0.f));
  count->Begin();
  count->Begin();
  // A running count goes on without the caller's reference.
  count = nullptr;
  engine.RunSeconds(5.f);
  EXPECT_EQ(events, "<123>");
}

TEST_F(Count, PauseAndStopWaitForTheNextTick) {
  count->Begin();
  count->Pause();
  engine.RunSeconds(3.f);
  EXPECT_EQ(count->state(), CountTimeStateType::PAUSED);
  count->Continue();
  count->Stop();
  engine.RunSeconds(3.f);
  // Pause and Stop each let one more tick through: 1 comes before the pause holds, 2 before the
  // stop.
  EXPECT_EQ(events, "<12!");
}

TEST_F(Count, APausedOneStopsAtOnce) {
  count->Begin();
  count->Pause();
  engine.RunSeconds(1.5f);
  count->Stop();
  count->Continue();
  engine.RunSeconds(3.f);
  EXPECT_EQ(events, "<1!");
}

TEST_F(Count, CanBeginAgainAfterASceneChange) {
  count->Begin();
  engine.RunSeconds(1.5f);
  // The change of scene stops the count without calling OnStop, so no '!' appears, and the next
  // Begin counts from zero.
  Engine::Scenes::Replace("Next");
  EXPECT_EQ(count->state(), CountTimeStateType::STOPED);
  count->Begin();
  engine.RunSeconds(1.5f);
  EXPECT_EQ(count->state(), CountTimeStateType::PLAYING);
  engine.RunSeconds(2.f);
  EXPECT_EQ(events, "<1<123>");
}

TEST_F(Count, RealTimeIgnoresTheTimeScale) {
  Engine::Time::set_timeScale(0.f);
  count->Begin();
  CountTimeMgr::Count(0.02f, UpdateLevel::S00, true)->OnEnd([this] { events += 'R'; })->Begin();
  // Real time passes by the clock and not by a number of frames, so the engine runs until the 0.02
  // seconds are over. The scaled count has begun but gets no tick.
  EXPECT_TRUE(engine.RunUntil([this] { return events == "<R"; }));
}

}  // namespace
