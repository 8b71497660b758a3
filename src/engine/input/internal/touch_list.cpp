/*
 * Keeps the touches of fingers, mouse and wheel in one list, in order of their beginning. Moves
 * within a frame merge into one, while a beginning or an end holds back whatever would hide it
 * until `BeginFrame` has run.
 */
#include "engine/input/internal/touch_list.h"

#include <algorithm>
#include <utility>

namespace Engine {

void TouchList::BeginFrame() {
  std::erase_if(m_touches, [](const Touch& touch) { return touch.isOver(); });
  for (Touch& touch : m_touches) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }
}

bool TouchList::Apply(const FingerEvent& event, TouchSource source, float time) {
  using enum FingerEvent::Kind;
  const auto touch = std::ranges::find(m_touches, event.fingerId, &Touch::fingerId);
  if (touch == m_touches.end()) {
    // A move or release without a touch returns true as well, so it cannot block the queue.
    if (event.kind == Down) m_touches.push_back({event.fingerId, event.position, {}, TouchPhase::Began, source, time});
    return true;
  }
  // A finger waits for an emulated pinch that has its id; that ends by itself.
  if (event.kind == Down) return !touch->isOver() && touch->source != TouchSource::Wheel;
  // Ids can coincide across sources: the mouse uses 0, as the first finger does, and must not move
  // that finger's touch.
  if (touch->source != source || touch->isOver()) return true;
  // The frame must show the beginning, so even a move waits.
  if (touch->phase == TouchPhase::Began) return false;

  // Moves add up: from 10 to 13 and on to 18 gives a delta of 8.
  touch->deltaPosition += event.position - std::exchange(touch->position, event.position);
  if (event.kind != Move) {
    touch->phase = event.kind == Up ? TouchPhase::Ended : TouchPhase::Canceled;
    touch->time = time;
  } else if (touch->deltaPosition != Vector2::zero) {
    touch->phase = TouchPhase::Moved;
  }
  return true;
}

// Overwrites the phase of every touch, so `InputState` calls it only once none has begun or ended
// in this frame.
void TouchList::CancelAll(float time) {
  for (Touch& touch : m_touches) {
    touch.phase = TouchPhase::Canceled;
    touch.time = time;
  }
}

}  // namespace Engine
