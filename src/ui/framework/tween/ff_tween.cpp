/*
 * Runs tweens that start themselves from the node's hooks and move, turn or scale a node.
 * `Restart` sets the clock and calls `FFEnable` to show the start; each `OnUpdate` then turns
 * elapsed time into a curve value and passes it to `FFUpdate`, which the subclasses apply. The
 * count of finished `Forever` runs is added to that value, so motion continues past the end.
 * `SetTime` takes the same path with a time given by the caller.
 */
#include "ui/framework/tween/ff_tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/math/scalar.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/platform/log.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

using Engine::Vector3;

namespace {

double Now() { return Engine::Time::preciseTime(); }

/// Whole runs in a time, as a count that fits: none for a time that is no number.
int WholeRuns(double time, double lifeTime) {
  // Callers ensure that `lifeTime` is above 0. The count is clamped before the cast, because
  // converting a double that does not fit an int is undefined.
  const double runs = std::floor(time / lifeTime);
  if (!std::isfinite(runs)) return runs > 0 ? std::numeric_limits<int>::max() : 0;
  return static_cast<int>(std::clamp(runs, 0., static_cast<double>(std::numeric_limits<int>::max())));
}

// Not clamped, which `Forever` relies on: from 0 to 10, an `eval` of 2.5 gives 25.
Vector3 Between(const Vector3& from, const Vector3& to, float eval) { return from + (to - from) * eval; }

/// Its own node is not stored, which would make a cycle.
Engine::Node& TargetOf(const Ref<Engine::Node>& t, const Engine::Component& owner) { return t ? *t : owner.node(); }

}  // namespace

// ----- FFTweenBase

void FFTweenBase::OnStart() {
  m_started = true;
  Restart();
}

void FFTweenBase::OnEnable() {
  // The first enabling is left to `OnStart`; later ones start over here.
  if (m_started) Restart();
}

void FFTweenBase::SetToStart() { Restart(); }

void FFTweenBase::Restart() {
  m_foreverTimes = 0;
  m_canUpdate = true;
  m_pingpong = false;
  m_sleepTime = startDealy;
  // The delay is kept twice: `m_sleepTime` holds back updates, and the start time lies ahead by
  // the same amount so that elapsed time begins at 0.
  m_startTime = Now() + startDealy;
  m_pauseTime = 0.;
  // Comes at once, so the node already shows its start during the delay.
  FFEnable();
}

void FFTweenBase::Pause() {
  m_canUpdate = false;
  m_pauseTime = Now();
}

void FFTweenBase::Resume() {
  m_canUpdate = true;
  if (m_pauseTime > 0.) {
    // Shifting the start by the length of the pause leaves the elapsed time as it was when paused.
    m_startTime += Now() - m_pauseTime;
    m_pauseTime = 0.;
  }
}

float FFTweenBase::Evaluate(float elapsed) const {
  if (lifeTime <= 0.f) return 1.f;
  const float share = (m_pingpong ? lifeTime - elapsed : elapsed) / lifeTime;
  // Elapsed time can be negative when a pause fell in the delay; the clamp then holds the start of
  // the curve. On the way back, 0.5 s into a 2 s run gives a share of 0.75.
  return curve.Evaluate(Engine::Math::Clamp01(share));
}

void FFTweenBase::OnUpdate() {
  if (m_sleepTime > 0.f) {
    m_sleepTime -= Engine::Time::deltaTime();
    return;
  }
  if (!m_canUpdate) return;
  const double now = Now();
  const float elapsed = static_cast<float>(now - m_startTime);
  // Applied before the end is tested, so the last update of a run shows the curve's end, however
  // late the frame is.
  FFUpdate(Evaluate(elapsed) + static_cast<float>(m_foreverTimes));
  if (elapsed < lifeTime) return;
  switch (style) {
    case FFTweenStyle::Once:
      // Cleared before the callback, so that a handler may call `SetToStart` and have the new run
      // stand.
      m_canUpdate = false;
      onFinished.TryInvoke();
      break;
    case FFTweenStyle::PingPong:
      m_startTime = now;
      m_pingpong = !m_pingpong;
      break;
    case FFTweenStyle::Loop:
      m_startTime = now;
      break;
    case FFTweenStyle::Forever:
      m_startTime = now;
      // With a curve from 0 to 1, the new run's 0 plus the higher count equals the old run's end,
      // so there is no jump.
      ++m_foreverTimes;
      break;
  }
}

void FFTweenBase::SetTime(float time) {
  // A start time of 0 means it never ran. `FFEnable` has to come first, as it finds the rectangle
  // and records the default rotation.
  if (m_startTime == 0.) Restart();
  if (std::isnan(time)) time = 0.f;
  if (lifeTime <= 0.f) return FFUpdate(1.f + static_cast<float>(m_foreverTimes));
  if (time >= lifeTime) {
    const int runs = WholeRuns(time, lifeTime);
    // `fmod` of an infinite time is not a number, hence the 0.
    const float within = std::isfinite(time) ? std::fmod(time, lifeTime) : 0.f;
    switch (style) {
      case FFTweenStyle::Once:
        time = lifeTime;
        break;
      case FFTweenStyle::PingPong:
        // Odd runs go backwards: with a `lifeTime` of 2, time 3 is one whole run and 1 s of the
        // way back.
        m_pingpong = runs % 2 == 1;
        time = within;
        break;
      case FFTweenStyle::Loop:
        time = within;
        break;
      case FFTweenStyle::Forever:
        // With a `lifeTime` of 2 and a straight curve, time 5 gives two runs and a half, so 2.5 is
        // applied.
        m_foreverTimes = runs;
        time = within;
        break;
    }
  }
  FFUpdate(Evaluate(time) + static_cast<float>(m_foreverTimes));
}

// ----- FFTweenPosition

void FFTweenPosition::FFEnable() {
  Engine::Node& node = TargetOf(t, *this);
  // The search is made once, so the warning comes once too; a later change of `t` does not repeat
  // it.
  if (!m_checked && positionType == FFPositionType::Anchored) {
    m_checked = true;
    m_rectT = node.GetComponent<Engine::RectTransform>();
    if (!m_rectT) Engine::Log::Warning("目标transform不是recttransform，因此无法运行该脚本 " + node.name());
  }
  Place(from);
}

void FFTweenPosition::FFUpdate(float eval) { Place(Between(from, to, eval)); }

void FFTweenPosition::Place(const Vector3& position) {
  Engine::Node& node = TargetOf(t, *this);
  switch (positionType) {
    case FFPositionType::World:
      node.set_position(position);
      break;
    case FFPositionType::Local:
      node.set_localPosition(position);
      break;
    case FFPositionType::Anchored:
      if (const Ref<Engine::RectTransform> rect = m_rectT.Lock()) rect->set_anchoredPosition3D(position);
      break;
  }
}

void FFTweenPosition::DropReferences() { t = nullptr; }

// ----- FFTweenRotation

void FFTweenRotation::FFEnable() { TargetOf(t, *this).set_localRotation(Engine::Quaternion::Euler(from)); }

void FFTweenRotation::FFUpdate(float eval) {
  // From 0 to 270 degrees on one axis, the first form turns 90 degrees backwards and the second
  // the full 270 forwards.
  const Engine::Quaternion rotation =
      quaternionLerp ? Engine::Quaternion::Slerp(Engine::Quaternion::Euler(from), Engine::Quaternion::Euler(to), eval)
                     : Engine::Quaternion::Euler(Between(from, to, eval));
  TargetOf(t, *this).set_localRotation(rotation);
}

void FFTweenRotation::DropReferences() { t = nullptr; }

// ----- FFTweenRotationRound

void FFTweenRotationRound::FFEnable() {
  Engine::Node& node = TargetOf(t, *this);
  if (!m_hasDefault) {
    // Recorded only the first time. Otherwise each restart would take the turned node as its new
    // base.
    m_defaultQ = node.localRotation();
    m_hasDefault = true;
  } else {
    node.set_localRotation(m_defaultQ);
  }
}

void FFTweenRotationRound::FFUpdate(float eval) {
  // Computed from the recorded rotation, not the current one, so errors do not add up: a speed of
  // 90 at `eval` 2.5 is 225 degrees on.
  TargetOf(t, *this).set_localRotation(Engine::Quaternion::Euler(m_defaultQ.eulerAngles() + speed * eval));
}

void FFTweenRotationRound::DropReferences() { t = nullptr; }

// ----- FFTweenScale

void FFTweenScale::FFEnable() { TargetOf(t, *this).set_localScale(from); }

void FFTweenScale::FFUpdate(float eval) { TargetOf(t, *this).set_localScale(Between(from, to, eval)); }

void FFTweenScale::DropReferences() { t = nullptr; }
