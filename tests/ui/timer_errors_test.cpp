/*
 * Arms failing timers of three kinds ahead of one that counts, then runs three late passes to
 * check that a throw is logged and that the counting timer still fires in each pass.
 */
#include <gtest/gtest.h>

#include "support/test_engine.h"
#include "ui/framework/core/g_update_mgr.h"

namespace {

using UI::UIGUpdate::GUpdateMgr;
using UI::UIGUpdate::TimerHandler;

TEST(UiTimerErrors, AFailingCallbackIsLoggedAndTheTimersAfterItStillFire) {
  TestEngine engine;
  const Ref<GUpdateMgr> timers = New<GUpdateMgr>();
  timers->StartUpdate();
  int fired = 0;
  const auto fail = [](const Ref<TimerHandler>&, const Any&) { throw InvalidOperation("broken timer"); };
  const auto count = [&fired](const Ref<TimerHandler>&, const Any&) { ++fired; };
  timers->DoLateFrameOnce(0.f, fail, {}, 0.f, false);
  timers->DoLateFrameLoop(1.f, fail, {}, 0.f, false);
  // Owes four firings a frame, yet it logs once a pass: a throw ends its catching up until the
  // next.
  timers->DoLateLoop(TestEngine::kStep / 4, fail, {}, 0.f, false);
  timers->DoLateFrameLoop(1.f, count, {}, 0.f, false);
  for (int i = 0; i < 3; ++i) {
    engine.RunFrames();
    timers->LateUpdate();
  }
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(engine.log.Count("broken timer"), 1 + 3 + 3) << "the once, and each repeater once a pass";
  EXPECT_EQ(timers->laterUpdateCtrl->count(), 3);
  engine.log.Clear();
}

}  // namespace
