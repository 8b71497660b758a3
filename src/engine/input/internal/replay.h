#pragma once

#include <deque>

#include "engine/input/input_event.h"

namespace Engine {

struct TimedEvent {
  float time;
  InputEvent event;
};

/// Reads a file in the format of docs/input.md. Throws `IoError`, or `FormatError` with the line's number.
std::deque<TimedEvent> ReadReplay(const std::string& path);

}  // namespace Engine
