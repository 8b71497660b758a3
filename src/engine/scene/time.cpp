/*
 * Keeps one shared set of clocks for the getters to read. `BeginFrame` adds the frame's scaled
 * step to game time and to a backlog, which `TakeFixedStep` then spends in fixed portions. That
 * one has to be called until it returns false, as the last call switches `deltaTime` back to the
 * frame's own step.
 */
#include "engine/scene/time.h"

#include <algorithm>
#include <chrono>

namespace Engine {

namespace {

constexpr double kLongestStep = 1.0 / 3.0;
constexpr double kEarliestTime = 1e-4;
constexpr float kSmoothing = 0.2f;

struct Clock {
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedBacklog = 0.0;
  float delta = 0.f;
  float smoothDelta = 0.f;
  float unscaledDelta = 0.f;
  float fixedDelta = 0.02f;
  float scale = 1.f;
  int frame = 0;
  bool inFixedStep = false;
};

constinit Clock s_clock;

}  // namespace

float Time::time() { return static_cast<float>(s_clock.time); }
double Time::preciseTime() { return s_clock.time; }
float Time::deltaTime() { return s_clock.inFixedStep ? s_clock.fixedDelta : s_clock.delta; }
float Time::smoothDeltaTime() { return s_clock.smoothDelta; }
float Time::unscaledTime() { return static_cast<float>(s_clock.unscaledTime); }
float Time::unscaledDeltaTime() { return s_clock.unscaledDelta; }
float Time::realtimeSinceStartup() { return static_cast<float>(preciseRealtime()); }
float Time::fixedDeltaTime() { return s_clock.fixedDelta; }
float Time::timeScale() { return s_clock.scale; }
int Time::frameCount() { return s_clock.frame; }

double Time::preciseRealtime() {
  // Set by the first call, so real time counts from then.
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both limits keep the number of fixed steps in one frame finite.
void Time::set_fixedDeltaTime(float seconds) { s_clock.fixedDelta = std::max(1e-3f, seconds); }
void Time::set_timeScale(float scale) { s_clock.scale = std::min(100.f, std::max(0.f, scale)); }

void Time::Reset() { s_clock = Clock(); }

void Time::BeginFrame(double elapsed) {
  // The limit comes before the scale: 0.5 s at scale 2 gives a step of 2/3.
  const double step = std::min(elapsed, kLongestStep) * s_clock.scale;
  s_clock.time = std::max(s_clock.time + step, kEarliestTime);
  s_clock.unscaledTime += elapsed;
  s_clock.fixedBacklog += step;
  s_clock.delta = static_cast<float>(step);
  s_clock.unscaledDelta = static_cast<float>(elapsed);
  // The first frame has nothing to blend with and takes its delta whole, so the count must grow
  // after this. Later, 0.010 with a delta of 0.020 becomes 0.012.
  s_clock.smoothDelta += (s_clock.delta - s_clock.smoothDelta) * (s_clock.frame == 0 ? 1.f : kSmoothing);
  ++s_clock.frame;
}

bool Time::TakeFixedStep() {
  s_clock.inFixedStep = s_clock.fixedBacklog >= s_clock.fixedDelta;
  // The rest carries over: a backlog of 0.05 gives two steps of 0.02 and keeps 0.01.
  if (s_clock.inFixedStep) s_clock.fixedBacklog -= s_clock.fixedDelta;
  return s_clock.inFixedStep;
}

}  // namespace Engine
