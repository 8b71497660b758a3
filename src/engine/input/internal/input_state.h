#pragma once

#include <array>
#include <bitset>

#include "engine/input/internal/wheel_pinch.h"

namespace Engine {

struct KeySet {
  static bool IsKey(KeyCode key) { return key > KeyCode::None && static_cast<int>(key) < kKeyCodeCount; }
  bool Has(KeyCode key) const { return IsKey(key) && bits[static_cast<size_t>(key)]; }

  std::bitset<kKeyCodeCount> bits;
};

/// What `Input` shows, and how events change it.
struct InputState {
  void BeginFrame();
  // Each gives false, with nothing done, when its event must wait for a later frame.
  bool Apply(const FingerEvent& event);
  bool Apply(const KeyEvent& event);
  bool Apply(const MouseMoveEvent& event);
  bool Apply(const WheelEvent& event);
  bool Apply(const TextEvent& event);
  bool Apply(const CompositionEvent& event);
  bool Apply(const FocusLostEvent& event);

  TouchList touches;
  WheelPinch pinch;
  KeySet held;
  KeySet changed;
  /// When each key last changed, as `Input::GetKeyTime` tells.
  std::array<float, kKeyCodeCount> keyTimes{};
  /// When the event that is applied happened.
  float eventTime = 0.f;
  Vector2 mousePosition;
  Vector2 mouseDelta;
  Vector2 scroll;
  std::string typed;
  std::vector<TypingEvent> typing;
  std::string composition;

  bool multiTouch = true;
  bool mouseMakesTouches = true;
  bool mouseIsOverUi = false;
  /// A text field has the keyboard; and the frame in which the last one gave it back.
  bool textEntry = false;
  int textEntryEndFrame = -1;

 private:
  bool ApplyMouseTouch(FingerEvent::Kind kind, const Vector2& position);
  void MovePointer(const Vector2& position, bool jumps);
  void NoteKeyPress(KeyCode key);

  bool m_pointerIsKnown = false;
};

}  // namespace Engine
