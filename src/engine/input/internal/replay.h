#pragma once

#include <deque>
#include <string>

#include "engine/input/input_event.h"

namespace Engine {

struct TimedEvent {
  float time;
  InputEvent event;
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
