/*
 * Drives the timer controller through whole engine frames and checks when its callbacks fire, in
 * what order, and when a timer object is retired and used again. The fixture starts the core
 * services for a test, and its `note` callback appends the timer's name to `fired`, so one string
 * records both the order and the number of firings. Time moves only when a test runs frames or
 * seconds on `core`.
 */
#include "core/frame/custom_timer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/time.h"
#include "support/core_services.h"

namespace {

class Timers : public testing::Test {
 protected:
  CoreServices core;
  CustomTimerController& timers = CustomTimerController::Instance();
  std::string fired;
  const CustomTimerController::OnTimerEvent note = [this](auto&, const Any& name) { fired += name.text(); };
};

TEST_F(Timers, FollowGameTime) {
  timers.AddListener(note, "r", 1.f);
  timers.DoOnce(note, "o", 1.5f);
  // Stops one step short of the first deadline. The 200 frames at time scale 0 add no game time,
  // and the final 2.25 s bring it to about 3.25 s: r at 1, o at 1.5, r at 2 and 3, hence "rorr".
  core.RunSeconds(1.f - TestEngine::kStep);
  EXPECT_EQ(fired, "");

  Engine::Time::set_timeScale(0.f);
  core.RunFrames(200);
  EXPECT_EQ(fired, "");

  Engine::Time::set_timeScale(1.f);
  core.RunSeconds(2.25f);
  EXPECT_EQ(fired, "rorr");
}

TEST_F(Timers, TheEndOfARunEndsItsTimersThere) {
  const Ref<CustomTimer> earlier = timers.AddListener(note, "e", 1.f);
  timers.EndRun();
  EXPECT_TRUE(earlier->isDestory && !earlier->TimerEvent);
  timers.DoOnce(note, "n", 1.f);
  core.RunSeconds(3.f);
  EXPECT_EQ(fired, "n");
}

TEST_F(Timers, OneThatIsBehindCatchesUpOneFiringAFrame) {
  core.RunSeconds(10.f);
  // Made at 10 s, the timer is due at 11; moving that to 8 leaves the firings for 8, 9 and 10
  // overdue. They come one per frame, and the next, at 11, lies beyond the ten frames that follow.
  timers.AddListener(note, "x", 1.f)->nextTime -= 3.f;
  core.RunFrames();
  EXPECT_EQ(fired, "x");
  core.RunFrames(10);
  EXPECT_EQ(fired, "xxx");
}

TEST_F(Timers, CallbacksMayAddAndRemove) {
  const Ref<CustomTimer> first = timers.AddListener(
      [&](const Ref<CustomTimer>& self, auto&) {
        // The list of timers grows while the controller is in the middle of running it, and the
        // second removal of the same timer must do no harm. The removed timer is marked ended in a
        // later frame, not at once.
        for (int i = 0; i < 9; ++i) timers.DoOnce(note, "n", 0.f);
        timers.RemoveListener(self);
        timers.RemoveListener(self);
      },
      {}, 0.f);
  core.RunFrames();
  EXPECT_EQ(fired, "nnnnnnnnn");
  EXPECT_FALSE(first->isDestory);
  core.RunFrames(3);
  EXPECT_EQ(fired, "nnnnnnnnn");
  EXPECT_TRUE(first->isDestory);
}

TEST_F(Timers, AnEndedOneLetsGoOfACallbackThatHoldsIt) {
  std::weak_ptr<Ref<CustomTimer>> held;
  {
    const auto holder = std::make_shared<Ref<CustomTimer>>();
    held = holder;
    // The callback stores its own timer in the holder it captured, which closes a ring: timer,
    // callback, holder, timer. Ending the timer has to drop the callback to break it.
    timers.DoOnce([holder](const Ref<CustomTimer>& self, const Any&) { *holder = self; }, "kept", 0.f);
  }
  core.RunFrames(3);
  EXPECT_TRUE(held.expired()) << "the timer and its callback would hold each other for good";
}

TEST_F(Timers, AnEndedOneIsReusedOnlyOnceNothingHoldsIt) {
  Ref<CustomTimer> kept;
  const CustomTimer* unheld = nullptr;
  timers.DoOnce([&](const Ref<CustomTimer>& self, const Any&) { kept = self; }, {}, 0.f);
  timers.DoOnce([&](const Ref<CustomTimer>& self, const Any&) { unheld = self.get(); }, {}, 0.f);
  core.RunFrames(3);
  ASSERT_TRUE(kept && unheld);

  const Ref<CustomTimer> reused = timers.AddListener(note, "r", 1.f);
  // `unheld` is a bare address kept for comparison, so it does not count as a holder. The timer in
  // `kept` must stay out of reuse, or its owner would see it turn into another timer.
  EXPECT_EQ(reused.get(), unheld);
  EXPECT_TRUE(reused->isLoop && !reused->isDestory);
  EXPECT_NE(timers.AddListener(note, "n", 1.f), kept);
  EXPECT_TRUE(kept->isDestory && !kept->TimerEvent);
  core.RunSeconds(2.5f);
  EXPECT_EQ(fired, "rnrn");
}

TEST_F(Timers, AThrowingOneLeavesTheOthersRunning) {
  const CustomTimerController::OnTimerEvent fail = [](auto&, auto&) { throw Error("broken timer"); };
  timers.DoOnce(fail, {}, 0.f);
  timers.AddListener(fail, {}, 1.f);
  timers.AddListener(note, "x", 1.f);
  core.RunSeconds(2.f);
  EXPECT_EQ(fired, "xx");
  // One failure comes from the one-shot timer and two from the loop, at 1 s and 2 s: a throw does
  // not end a looping timer.
  EXPECT_EQ(core.log.Count("broken timer"), 3);
}

TEST_F(Timers, OneWhoseTargetIsGoneRetires) {
  struct Target : Object {
    void Tick(const Ref<CustomTimer>&, const Any&) {}
  };
  // The temporary Ref is the target's sole owner, so the target is gone by the end of this
  // statement, before a frame has run.
  const Ref<CustomTimer> timer = timers.AddListener({New<Target>().get(), &Target::Tick}, {}, 0.f);
  core.RunFrames(2);
  EXPECT_TRUE(timer->isDestory);
  EXPECT_EQ(core.log.Errors(), "");
}

}  // namespace
