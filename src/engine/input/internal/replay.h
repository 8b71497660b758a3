#pragma once

#include <deque>
#include <string>
#include <variant>

#include "engine/input/input_event.h"

namespace Engine {

/// A replay's request for a new window size, in pixels; the window takes it at the start of the frame that is due.
struct ResizeRequest {
  int width;
  int height;
};

struct TimedEvent {
  float time;
  std::variant<InputEvent, ResizeRequest> event;
};

/// A picture of the screen, saved once the first frame at or after that time has been drawn.
struct TimedScreenshot {
  float time;
  std::string path;  ///< absolute
};

struct Replay {
  std::deque<TimedEvent> events;
  std::deque<TimedScreenshot> screenshots;
};

/// Reads a file in the format of docs/input.md. Throws `IoError`, or `FormatError` with the line's number.
Replay ReadReplay(const std::string& path);

}  // namespace Engine
