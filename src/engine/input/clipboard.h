#pragma once

#include <string>

#include "base/annotations.h"

namespace Engine {

/// The system's clipboard, for text. A run without a window has one of its own.
class Clipboard {
 public:
  Clipboard() = delete;

  /// Empty when it holds no text. Malformed UTF-8 from other programs is repaired.
  PROPERTY static std::string text();
  /// NUL characters are left out, with a warning: the window system's clipboard would end the text at the first.
  static void set_text(const std::string& value);
};

}  // namespace Engine
