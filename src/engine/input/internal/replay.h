#pragma once

#include <deque>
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

/// Reads a file in the format of docs/input.md. Throws `IoError`, or `FormatError` with the line's number.
std::deque<TimedEvent> ReadReplay(const std::string& path);

}  // namespace Engine
