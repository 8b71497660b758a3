#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input/input_event.h"

union SDL_Event;
struct SDL_TouchFingerEvent;

namespace Engine {

/// Turns what the window system reports into input events, and queues them with the time at which they happened: the
/// display's own, where it tells it, else SDL's.
class DeviceEvents {
 public:
  /// `toUnscaled` turns the system clock's real time into unscaled time.
  void Translate(const SDL_Event& event, double toUnscaled);

 private:
  void TranslateFinger(const SDL_TouchFingerEvent& event);
  /// Queues it as having happened when the event that is translated did.
  void Queue(InputEvent event);

  /// How long ago the display says that the event that SDL reports next happened, which SDL made of the display's.
  std::optional<double> m_displayLag;
  /// When the event that is translated happened.
  float m_time = 0.f;

  /// The device and its own number for each finger that is down. The index is our finger id.
  std::vector<std::optional<std::pair<int64_t, int64_t>>> m_fingers;
};

}  // namespace Engine
