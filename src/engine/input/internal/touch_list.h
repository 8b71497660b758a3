#pragma once

#include "engine/input/input.h"

namespace Engine {

class TouchList {
 public:
  const std::vector<Touch>& all() const { return m_touches; }

  /// Drops the touches that are over and lets the others rest.
  void BeginFrame();
  /// False, with nothing done, when the event would hide what this frame already shows: it must wait for the next.
  /// One that fits no touch is dropped. `time` is when it happened.
  bool Apply(const FingerEvent& event, TouchSource source, float time);
  void CancelAll(float time);

 private:
  std::vector<Touch> m_touches;
};

}  // namespace Engine
