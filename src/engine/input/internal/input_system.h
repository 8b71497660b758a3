#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/internal/device_events.h"
#include "engine/input/internal/input_state.h"
#include "engine/input/internal/replay.h"

namespace Engine {

/// Devices, the replay file and tests all feed one queue, which is worked off in order at the start of each frame. Each
/// event keeps the time at which it happened, in unscaled seconds, which may lie frames before the one that shows it.
class InputSystem {
 public:
  /// What a claimer does with an event that it sees before the game.
  enum class Claim {
    Pass,
    /// Neither the game nor the UI sees it.
    Take,
    /// It and all after it wait for the next frame.
    Wait,
  };
  using Claimer = std::function<Claim(const InputEvent&)>;

  static InputSystem& Instance();

  /// One at a time. It sees each event in order, again when the game made the event wait.
  void SetClaimer(Claimer claimer) { m_claimer = std::move(claimer); }

  /// Throws when the file is missing or malformed.
  void StartReplay(const std::string& path);
  /// The files of the replay's screenshots that are due by this frame's time, for once the frame has been drawn.
  std::vector<std::string> TakeDueScreenshots();
  /// `toUnscaled` turns the system clock's real time into unscaled time, for the events of this frame's polling.
  void Handle(const SDL_Event& event, double toUnscaled) { m_devices.Translate(event, toUnscaled); }
  void Queue(InputEvent event, float time) { m_queue.push_back({std::move(event), time}); }
  void BeginFrame();
  void Shutdown() { *this = {}; }

  InputState& state() { return m_state; }

 private:
  struct Queued {
    InputEvent event;
    float time;
  };

  DeviceEvents m_devices;
  Replay m_replay;
  std::deque<Queued> m_queue;
  InputState m_state;
  Claimer m_claimer;
};

}  // namespace Engine
