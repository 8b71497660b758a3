/*
 * Checks the clocks of the runtime in frames of TestEngine::kStep: scaled and unscaled time, fixed
 * steps, and routines that wait on real time or on an operation. A Stepper counts what reaches it.
 * The tests change settings through static calls on Time, so one test also checks that a new
 * runtime resets them.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/scene/node.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"
#include "support/test_engine.h"

namespace {

using namespace Engine;

/// Counts fixed steps, and notes the step that each one saw.
struct Stepper : Component {
  void OnFixedStep() override {
    ++steps;
    // Within a fixed step deltaTime() gives the length of that step; outside it, the frame's.
    seen = Time::deltaTime();
  }
  void OnFocus(bool focused) override { focus += focused ? "+" : "-"; }

  int steps = 0;
  float seen = 0.f;
  std::string focus;
};

// Finished by hand, so that a test decides in which frame the awaiting routine goes on.
struct Flag final : Operation {
  bool isDone() const override { return done; }
  bool done = false;
};

struct Idle : Component {};

class Clocks : public testing::Test {
 protected:
  TestEngine engine;
  Ref<Stepper> stepper = New<Node>("n")->AddComponent<Stepper>();
};

TEST_F(Clocks, FixedStepsFollowScaledGameTime) {
  EXPECT_EQ(Time::frameCount(), 0);
  // Two steps fit into a frame, so 4 frames give 8. At time scale 2 a frame covers twice the game
  // time and gives 4 more, hence 12.
  Time::set_fixedDeltaTime(TestEngine::kStep / 2.f);
  engine.RunFrames(4);
  EXPECT_EQ(Time::frameCount(), 4);
  EXPECT_EQ(stepper->steps, 8);
  EXPECT_EQ(stepper->seen, TestEngine::kStep / 2.f);
  EXPECT_EQ(Time::deltaTime(), TestEngine::kStep);
  EXPECT_FLOAT_EQ(Time::time(), 4 * TestEngine::kStep);

  Time::set_timeScale(2.f);
  engine.RunFrames();
  EXPECT_EQ(stepper->steps, 12);
  EXPECT_EQ(Time::deltaTime(), 2 * TestEngine::kStep);
  // The smoothed value lags behind the jump, so after one frame it lies between the old length and
  // the new.
  EXPECT_GT(Time::smoothDeltaTime(), TestEngine::kStep);
  EXPECT_LT(Time::smoothDeltaTime(), 2 * TestEngine::kStep);

  // Game time stops, and with it the fixed steps; the unscaled clock goes on.
  Time::set_timeScale(0.f);
  const float frozen = Time::time(), unscaled = Time::unscaledTime();
  engine.RunFrames(50);
  EXPECT_EQ(stepper->steps, 12);
  EXPECT_TRUE(Time::time() == frozen && Time::deltaTime() == 0.f && Time::smoothDeltaTime() < 1e-4f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), unscaled + 50 * TestEngine::kStep);
  EXPECT_EQ(Time::unscaledDeltaTime(), TestEngine::kStep);
}

TEST(RuntimeClocks, TheNextRuntimeStartsThemAfresh) {
  {
    TestEngine first;
    // Changed from their defaults, so that anything carried over into the second runtime would
    // show.
    Time::set_timeScale(0.5f);
    Time::set_fixedDeltaTime(0.1f);
    first.RunFrames(3);
  }
  TestEngine second;
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::time(), 0.f);
  EXPECT_EQ(Time::unscaledTime(), 0.f);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(Clocks, AFrozenGameStillHasATimeAboveZero) {
  Time::set_timeScale(0.f);
  engine.RunFrames();
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_GT(Time::time(), 0.f);
  // A negative scale is clamped to 0, so game time cannot run backwards.
  Time::set_timeScale(-1.f);
  EXPECT_EQ(Time::timeScale(), 0.f);
}

TEST_F(Clocks, RoutinesWaitForRealTimeAndForOperations) {
  const auto host = stepper->node().AddComponent<Idle>();
  const auto flag = New<Flag>();
  std::string trace;
  Time::set_timeScale(0.f);
  host->StartRoutine([](std::string& trace, Ref<Flag> flag) -> Routine {
    co_await RealSeconds{0.05f};
    trace += "real ";
    co_await flag;
    trace += "done ";
  }(trace, flag));

  // RealSeconds follows the machine's clock: quick frames do not bring it to its 50 milliseconds,
  // but the sleep of 60 does, even at time scale 0.
  engine.RunFrames(3);
  EXPECT_EQ(trace, "");
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  engine.RunFrames();
  EXPECT_EQ(trace, "real ");
  engine.RunFrames(3);
  flag->done = true;
  // Setting the flag resumes nothing by itself; the routine goes on in the next frame.
  EXPECT_EQ(trace, "real ");
  engine.RunFrames();
  EXPECT_EQ(trace, "real done ");
}

TEST_F(Clocks, FocusChangesReachComponentsOnce) {
  engine.runtime.SetFocused(false);
  // Repeats the current state, so no component hears of it.
  engine.runtime.SetFocused(false);
  engine.runtime.SetFocused(true);
  EXPECT_EQ(stepper->focus, "-+");
}

}  // namespace
