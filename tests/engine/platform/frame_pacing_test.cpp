#include <gmock/gmock.h>

#include "engine/platform/application.h"
#include "engine/platform/runtime.h"
#include "engine/scene/time.h"
#include "support/temp_folder.h"

namespace {

using namespace Engine;

/// Runs that many more frames as the program would, and gives the game time and the real time that they took.
std::pair<double, double> TimesOf(int frames, float fixedStep, int frameRate = 0) {
  const TempFolder folder;
  Runtime runtime({.appFiles = folder.path(),
                   .data = folder.path(),
                   .display = Options::Display::None,
                   .frames = Time::frameCount() + frames,
                   .fixedStep = fixedStep});
  Application::set_targetFrameRate(frameRate);
  const double start = Time::preciseRealtime(), gameStart = Time::preciseTime();
  EXPECT_EQ(runtime.Run(), 0);
  return {Time::preciseTime() - gameStart, Time::preciseRealtime() - start};
}

// Without a frame rate set, a quick machine waits between frames as a display would, so that a number of frames is
// the same time everywhere; a rate that the game sets is kept; a fixed step is kept to real time, so that game time
// never runs ahead of the downloads and servers that keep to it.
TEST(FramePacing, FramesWaitForTheDisplaysRateUntilTheGameSetsOneAndAFixedStepForItsStep) {
  TimesOf(1, 0.f);  // the first frame has no frame before it to measure from
  const auto [unset, unsetReal] = TimesOf(12, 0.f);
  EXPECT_GE(unset, 11 / 60.) << "each frame lasts at least a sixtieth of a second";
  EXPECT_GE(unsetReal, 11 / 60.);

  const auto [set, setReal] = TimesOf(5, 0.f, 10);
  EXPECT_GE(set, 4 / 10.);

  const auto [fixed, fixedReal] = TimesOf(8, 0.25f);
  EXPECT_NEAR(fixed, 2., 1e-3);
  EXPECT_GE(fixedReal, 7 * 0.25) << "a fixed step waits for its time";
}

}  // namespace
