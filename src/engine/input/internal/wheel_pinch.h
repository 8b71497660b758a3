#pragma once

#include "engine/input/internal/touch_list.h"

namespace Engine {

/// Plays the wheel as two fingers, for a game that reads only touches. Both stay in the middle band of the screen,
/// where pinches count. They stay down long enough not to be a tap, and only the second moves, since the first would
/// turn the camera.
class WheelPinch {
 public:
  bool isActive() const { return m_active; }

  /// Positive spreads the fingers.
  void Turn(float notches);
  /// Forgets the turns that were not played yet.
  void Finish() { m_pending = 0.f; }
  void Step(TouchList& touches);

 private:
  void Begin(TouchList& touches);
  void Move(TouchList& touches, float step);
  bool MayEnd() const;
  void Report(TouchList& touches, FingerEvent::Kind kind, int finger) const;

  // Distances are shares of the screen's width.
  float m_pending = 0.f;
  float m_movingX = 0.f;
  bool m_active = false;
  bool m_hasMoved = false;
  double m_gameTimeAtBegin = 0.0;
  float m_realTimeAtBegin = 0.f;
};

}  // namespace Engine
