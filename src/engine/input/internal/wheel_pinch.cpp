/*
 * Replays wheel turns as touches of a resting finger and a moving one. Turn adds to a pending
 * distance; Step puts both fingers down, moves one a little per call, and lifts both when nothing
 * is pending or no room is left, once MayEnd agrees. Report reads the moving finger's place from
 * m_movingX, so that is set first.
 */
#include "engine/input/internal/wheel_pinch.h"

#include <algorithm>

#include "engine/platform/application.h"
#include "engine/scene/time.h"

namespace Engine {

namespace {

constexpr int kRestingFinger = 0;
constexpr int kMovingFinger = 1;

constexpr float kRestingX = 0.22f;
constexpr float kNearestX = 0.26f;
constexpr float kFarthestX = 0.78f;
constexpr float kNotch = 0.06f;
/// A reader only learns the fingers' distance from their first move, so that one is next to nothing.
constexpr float kFirstStep = 0.001f;
constexpr float kStep = 0.03f;
constexpr float kShortestSeconds = 0.25f;

}  // namespace

void WheelPinch::Turn(float notches) { m_pending = std::clamp(m_pending + notches * kNotch, -1.f, 1.f); }

void WheelPinch::Step(TouchList& touches) {
  if (!m_active) {
    // An ongoing touch at the front drops the pending turn; one that is over only delays the next
    // pinch.
    if (!touches.all().empty() && !touches.all().front().isOver()) Finish();
    if (m_pending != 0.f && touches.all().empty()) Begin(touches);
    return;
  }

  const float limit = m_hasMoved ? kStep : kFirstStep;
  const float step = std::clamp(m_pending, -limit, limit);
  // With 1 pending, the finger goes from 0.26 to 0.261, then in 17 steps to 0.771. Another 0.03
  // would pass 0.78, so 0.489 is left over.
  const bool hasRoom = m_movingX + step >= kNearestX && m_movingX + step <= kFarthestX;
  if (step != 0.f && hasRoom) return Move(touches, step);
  if (!MayEnd()) return;
  // What found no room starts the next pinch.
  for (const int finger : {kRestingFinger, kMovingFinger}) Report(touches, FingerEvent::Kind::Up, finger);
  m_active = false;
}

void WheelPinch::Begin(TouchList& touches) {
  m_active = true;
  m_hasMoved = false;
  m_movingX = m_pending > 0.f ? kNearestX : kFarthestX;
  m_gameTimeAtBegin = Time::preciseTime();
  m_realTimeAtBegin = Time::unscaledTime();
  for (const int finger : {kRestingFinger, kMovingFinger}) Report(touches, FingerEvent::Kind::Down, finger);
}

void WheelPinch::Move(TouchList& touches, float step) {
  m_hasMoved = true;
  m_movingX += step;
  m_pending -= step;
  Report(touches, FingerEvent::Kind::Move, kMovingFinger);
}

// Taps are told by game time, so a slowed game needs a longer pinch.
bool WheelPinch::MayEnd() const {
  // A stopped game clock would never get there, so it is not waited for.
  const bool gameTimeIsUp = Time::timeScale() == 0.f || Time::preciseTime() - m_gameTimeAtBegin >= kShortestSeconds;
  return gameTimeIsUp && Time::unscaledTime() - m_realTimeAtBegin >= kShortestSeconds;
}

void WheelPinch::Report(TouchList& touches, FingerEvent::Kind kind, int finger) const {
  const float x = finger == kMovingFinger ? m_movingX : kRestingX;
  touches.Apply({kind, finger, {x * Screen::width(), 0.5f * Screen::height()}}, TouchSource::Wheel,
                Time::unscaledTime());
}

}  // namespace Engine
