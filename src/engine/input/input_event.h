#pragma once

#include <string>
#include <variant>

#include "base/math/vector.h"
#include "engine/input/key_code.h"

// What a device, a replay file or a test reports. Positions are pixels from the bottom left.

namespace Engine {

struct NATIVE FingerEvent {
  enum class Kind { Down, Move, Up, Cancel };
  Kind kind;
  int fingerId;
  Vector2 position;
};

/// Mouse buttons are keys too.
struct NATIVE KeyEvent {
  KeyCode key;
  bool down;
};

struct NATIVE MouseMoveEvent {
  Vector2 position;
};

struct NATIVE WheelEvent {
  /// A positive y is away from the user.
  Vector2 notches;
};

struct NATIVE TextEvent {
  std::string text;
};

/// What an input method is composing and has not typed yet. It ends with an empty one, or with the text it types.
struct NATIVE CompositionEvent {
  std::string text;
  /// The method's own caret, in characters from the start of the text.
  int cursor = 0;
};

/// Cancels every touch and lets go of every key.
struct NATIVE FocusLostEvent {};

using InputEvent =
    std::variant<FingerEvent, KeyEvent, MouseMoveEvent, WheelEvent, TextEvent, CompositionEvent, FocusLostEvent>;

}  // namespace Engine
