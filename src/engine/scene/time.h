#pragma once

#include "base/annotations.h"

namespace Engine {

/// The clocks, in seconds. All but real time stand still through a frame.
class Time {
 public:
  Time() = delete;

  /// Game time: scaled, and never 0 inside a frame.
  PROPERTY static float time();
  PROPERTY static double preciseTime();
  /// This frame's share of game time; inside a fixed step, the fixed step. A long frame counts as a third of a second.
  PROPERTY static float deltaTime();
  PROPERTY static float smoothDeltaTime();
  /// Like game time, but without the time scale and the limit.
  PROPERTY static float unscaledTime();
  PROPERTY static float unscaledDeltaTime();
  /// Read from the system clock at each call, on any thread.
  PROPERTY static float realtimeSinceStartup();
  PROPERTY static double preciseRealtime();

  PROPERTY static float fixedDeltaTime();
  static void set_fixedDeltaTime(float seconds);
  /// 0 stops game time. A negative value counts as 0.
  PROPERTY static float timeScale();
  static void set_timeScale(float scale);

  /// The first frame is 1.
  PROPERTY static int frameCount();

 private:
  friend class Runtime;

  /// Back to the clocks of a program that has run no frame, for the next runtime.
  static void Reset();
  static void BeginFrame(double elapsed);
  /// Takes one fixed step out of the time that has passed, if a whole one is there.
  static bool TakeFixedStep();
};

}  // namespace Engine
