#pragma once

#include "engine/input/input.h"

/// Shorthands for `Input::Inject`. They only queue: each press and each release then takes one frame.
namespace TestInput {

using Kind = Engine::FingerEvent::Kind;

inline void Finger(Kind kind, const Vector2& at, int id) { Engine::Input::Inject(Engine::FingerEvent{kind, id, at}); }
inline void Press(const Vector2& at, int finger = 0) { Finger(Kind::Down, at, finger); }
inline void Move(const Vector2& to, int finger = 0) { Finger(Kind::Move, to, finger); }
inline void Release(const Vector2& at, int finger = 0) { Finger(Kind::Up, at, finger); }
inline void Tap(const Vector2& at, int finger = 0) { Press(at, finger), Release(at, finger); }

inline void KeyDown(Engine::KeyCode key) { Engine::Input::Inject(Engine::KeyEvent{key, true}); }
inline void KeyUp(Engine::KeyCode key) { Engine::Input::Inject(Engine::KeyEvent{key, false}); }
inline void MoveMouse(const Vector2& to) { Engine::Input::Inject(Engine::MouseMoveEvent{to}); }
inline void Click(const Vector2& at, Engine::KeyCode button = Engine::KeyCode::Mouse0) {
  MoveMouse(at), KeyDown(button), KeyUp(button);
}
/// Presses at `from` and moves to `to` in four steps, with a frame after the press and after each step; then, unless
/// `hold`, releases there and runs two frames. `runFrames(n)` runs n frames.
template <class RunFrames>
void DragFromTo(const Vector2& from, const Vector2& to, RunFrames&& runFrames, bool hold = false) {
  Press(from);
  runFrames(1);
  for (int step = 1; step <= 4; ++step) {
    Move(from + (to - from) * (static_cast<float>(step) / 4.f));
    runFrames(1);
  }
  if (hold) return;
  Release(to);
  runFrames(2);
}

inline void Wheel(float notches) { Engine::Input::Inject(Engine::WheelEvent{{0.f, notches}}); }

}  // namespace TestInput
