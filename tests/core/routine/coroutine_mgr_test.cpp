/*
 * Runs coroutines frame by frame and compares the frame numbers at which their steps were taken.
 * Yielding makes the sequences: it notes the frame, invokes the test's own action and then yields
 * the next value, which tells the manager how long to wait. The expected numbers rest on a first
 * step in frame 1 and on 32 frames to a second.
 */
#include "core/routine/coroutine_mgr.h"

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "support/test_engine.h"

using namespace tarvek;

namespace {

using Mgr = CoroutineMgr;

class Coroutines : public testing::Test {
 protected:
  // Runs before the members are destroyed, while the routines' pointer to this fixture still
  // holds.
  ~Coroutines() override { Mgr::DestroyAllCoroutines(); }

  /// Notes the frame of each step.
  Ref<StepSequence> Yielding(std::vector<Any> values) {
    // The values are a by-value parameter and so live in the coroutine's frame; a reference to the
    // caller's list would dangle after the first wait.
    for (const Any& value : values) {
      frames.push_back(Engine::Time::frameCount());
      during.TryInvoke();
      co_yield value;
    }
    frames.push_back(Engine::Time::frameCount());
  }

  TestEngine engine;
  std::vector<int> frames;
  Action during;
};

TEST_F(Coroutines, WaitForFramesSecondsAndTheirCondition) {
  const auto routine = Mgr::StartCoroutine(Yielding({Any(), 3, Any::Of(Mgr::WaitForSeconds(1.f))}), "walk",
                                           [] { return Engine::Time::frameCount() >= 3; });
  engine.RunFrames(38);
  EXPECT_TRUE(Mgr::isCoroutineRunning("walk"));
  engine.RunFrames();
  // The condition holds from frame 3, an empty value waits one frame to 4, the number 3 three more
  // to 7, and one second 32 more to 39.
  EXPECT_EQ(frames, (std::vector{3, 4, 7, 39}));
  EXPECT_TRUE(Mgr::isCoroutineFinished(routine));
  EXPECT_THROW(routine->Destroy(), InvalidOperation);
}

TEST_F(Coroutines, APauseHoldsUpTheWait) {
  const auto routine = Mgr::StartCoroutine(Yielding({Any::Of(Mgr::WaitForSeconds(2.f))}), "nap");
  engine.RunSeconds(0.5f);
  Mgr::PauseCoroutine("nap");
  engine.RunSeconds(1.f);
  EXPECT_TRUE(Mgr::isCoroutinePaused(routine));
  routine->Resume();
  EXPECT_FALSE(Mgr::isCoroutinePaused("nap"));
  engine.RunSeconds(3.f);
  // The wait of 2 seconds is stretched by the paused one: 3 * 32 = 96 frames after frame 1.
  EXPECT_EQ(frames, (std::vector{1, 1 + 3 * 32}));
}

TEST_F(Coroutines, OnlyThoseWithASourceLoopOrReset) {
  const auto looping = Mgr::StartCoroutine([this] { return Yielding({10}); }, "loop", nullptr, true);
  engine.RunFrames(13);
  looping->Reset();
  engine.RunFrames();
  // The wait of 10 ends in frame 11, the loop starts over in 12, and the reset after 13 starts it
  // again in 14 instead of waiting until 22.
  EXPECT_EQ(frames, (std::vector{1, 11, 12, 14}));

  Mgr::StartCoroutine(Yielding({}), "bare");
  Mgr::ResetAllCoroutines();
  EXPECT_EQ(engine.log.Count("This coroutine:bare cannot be reset."), 1);
}

TEST_F(Coroutines, AStepMayDestroyItsOwnRoutine) {
  // The name covers both twins, and the first is still executing when it is destroyed. A coroutine
  // may be freed only while suspended, so the manager has to put that off; the second twin never
  // takes a step.
  during = [] { Mgr::DestroyCoroutine("twin"); };
  Mgr::StartCoroutine(Yielding({1, 1}), "twin");
  Mgr::StartCoroutine(Yielding({1, 1}), "twin");
  engine.RunFrames(3);
  EXPECT_EQ(frames, std::vector{1});
  EXPECT_EQ(engine.log.Errors(), "");
}

TEST_F(Coroutines, MisuseIsReported) {
  Mgr::StartCoroutine(Yielding({"text"}));
  engine.RunFrames(2);
  EXPECT_EQ(engine.log.Count("this yield expression is not supported"), 1);
  EXPECT_EQ(frames, (std::vector{1, 2}));

  EXPECT_THROW(Mgr::StartCoroutine(Ref<StepSequence>()), InvalidArgument);
  // Exactly the maximum fits, so the finished routine above must have given its place back.
  for (int i = 0; i < Mgr::MAX_ARRAY_SIZE; ++i) Mgr::StartCoroutine(Yielding({}), std::to_string(i));
  EXPECT_THROW(Mgr::StartCoroutine(Yielding({})), InvalidOperation);
  Mgr::DestroyCoroutine("7");
  EXPECT_NO_THROW(Mgr::StartCoroutine(Yielding({})));
}

}  // namespace
