#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

union SDL_Event;
struct SDL_TouchFingerEvent;

namespace Engine {

/// Turns what the window system reports into input events, and queues them.
class DeviceEvents {
 public:
  void Translate(const SDL_Event& event);

 private:
  void TranslateFinger(const SDL_TouchFingerEvent& event);

  /// The device and its own number for each finger that is down. The index is our finger id.
  std::vector<std::optional<std::pair<int64_t, int64_t>>> m_fingers;
};

}  // namespace Engine
