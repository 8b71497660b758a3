#pragma once

#include "base/math/geometry.h"

namespace Engine {

/// The window system's side of typing into a text field: its input method and a phone's keyboard.
class TextEntry {
 public:
  TextEntry() = delete;

  /// The caret is in pixels from the bottom left of the screen. Repeating it only moves the candidates.
  static void Begin(const Rect& caret);
  /// Leaves text input as it was before the first `Begin`.
  static void End();
};

}  // namespace Engine
