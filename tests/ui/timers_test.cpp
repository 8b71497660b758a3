/*
 * Exercises the timer manager's two lists, the one that Update runs and the one that LateUpdate
 * runs. The fixture starts both, and each Pass advances the engine by a frame before it runs
 * either. Counters supply the callbacks, so a test reads how often a timer fired and can arm more
 * timers from inside a firing.
 */
#include <gtest/gtest.h>

#include "support/test_engine.h"
#include "ui/framework/core/g_update_mgr.h"

namespace {

using UI::UIGUpdate::GUpdateMgr;
using UI::UIGUpdate::TimerHandler;

/// Counts its calls; `then` runs inside each.
struct Counter : Object {
  void On(const Ref<TimerHandler>&, const Any&) {
    ++calls;
    then.TryInvoke();
  }
  GUpdateMgr::OnTimerEvent Callback() { return {this, &Counter::On}; }

  int calls = 0;
  Delegate<void()> then;
};

class UiTimers : public testing::Test, public TestEngine {
 protected:
  UiTimers() { timers->StartUpdate(); }

  /// A frame with one pass of each list.
  void Pass(int count = 1) {
    for (int i = 0; i < count; ++i) {
      RunFrames();
      timers->Update();
      timers->LateUpdate();
    }
  }

  const Ref<GUpdateMgr> timers = New<GUpdateMgr>();
  const Ref<Counter> counter = New<Counter>();
};

TEST_F(UiTimers, ARepeaterThatCannotMoveItsDuePointFiresOnceAPass) {
  for (const float interval : {0.f, -1.f, 1e-9f}) {
    // Shadows the fixture's counter, so each interval counts from zero and the fixture's own is
    // still at 0 for the check below.
    const Ref<Counter> counter = New<Counter>();
    const Any key = timers->DoLoop(interval, counter->Callback(), {}, 0.f, false);
    Pass(3);
    EXPECT_EQ(counter->calls, 3) << interval;
    timers->ClearTimer(key);
  }
  // One that can moves on by its interval, and catches up on what it owes.
  timers->DoLoop(TestEngine::kStep / 2.f, counter->Callback(), {}, 0.f, false);
  // Half a step owes two firings a frame, so four passes give 8.
  Pass(4);
  EXPECT_EQ(counter->calls, 8);
}

TEST_F(UiTimers, ACallbackThatKeepsArmingTheNextFrameDoesNotHoldUpThePass) {
  counter->then = [this] { timers->DoFrameNext(counter->Callback(), {}, 0.f, false); };
  timers->DoFrameNext(counter->Callback(), {}, 0.f, false);
  Pass();
  const int inFirstPass = counter->calls;
  EXPECT_GT(inFirstPass, 1) << "a timer armed during the pass still fires in it";
  // Each firing arms its successor, so without a cap on the firings of one pass, Pass would never
  // return.
  EXPECT_LT(inFirstPass, 2000);
  Pass();
  EXPECT_GT(counter->calls, inFirstPass) << "the rest waits for the next pass";
  EXPECT_EQ(timers->updateCtrl->count(), 1);
}

TEST_F(UiTimers, KeysAreUniqueOverBothListsAndTheCountIsOfLiveTimers) {
  const Ref<Counter> late = New<Counter>();
  const Any early = timers->DoOnce(1.f, counter->Callback(), {}, 0.f, false);
  const Any later = timers->DoLateOnce(1.f, late->Callback(), {}, 0.f, false);
  EXPECT_NE(early, later);
  timers->ClearTimer(early);
  // A second clear of the same key must not lower the count again.
  timers->ClearTimer(early);
  EXPECT_EQ(timers->updateCtrl->count(), 0);
  EXPECT_EQ(timers->laterUpdateCtrl->count(), 1);

  // Made again with cover before the purge, a cleared timer lives on and counts again.
  const auto covered = timers->DoFrameOnce(1.f, counter->Callback(), {}, 0.f, true);
  timers->ClearUpdateTimerFunc(counter->Callback());
  timers->DoFrameOnce(1.f, counter->Callback(), {}, 0.f, true);
  EXPECT_EQ(timers->updateCtrl->count(), 1);
  Pass(3);
  EXPECT_EQ(counter->calls, 1);
  EXPECT_EQ(late->calls, 0) << "it is due after a second";
  EXPECT_EQ(timers->updateCtrl->count(), 0);
  // The timer has fired and left already, so its old key must not push the count below zero.
  timers->ClearTimer(covered);
  EXPECT_EQ(timers->updateCtrl->count(), 0);
}

TEST_F(UiTimers, StoppedListsFireOnlyWhatIsForcedAndCatchUpLater) {
  const Ref<Counter> forced = New<Counter>();
  timers->StopUpdate();
  timers->DoFrameLoop(1.f, counter->Callback(), {}, 0.f, false);
  timers->DoFrameLoop(1.f, forced->Callback(), {}, 0.f, false, true);
  Pass(3);
  EXPECT_EQ(std::pair(counter->calls, forced->calls), std::pair(0, 3));
  timers->StartUpdate();
  Pass();
  // The unforced loop owed three frames from the stopped passes and one for this pass, hence 4;
  // the forced one kept up and adds one to its 3.
  EXPECT_EQ(std::pair(counter->calls, forced->calls), std::pair(4, 4));
}

}  // namespace
