/*
 * Works out an input event's age as the difference of two 32-bit millisecond counters, one of them
 * read now. `DisplayLag` picks the stamp out of an X11 message and leaves the arithmetic and the
 * plausibility check to `LagOf`, which `DeviceEvents` also uses with SDL's own ticks.
 */
#include "engine/input/internal/display_stamp.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <chrono>

namespace Engine {

namespace {

// In milliseconds.
constexpr uint32_t kLongestLag = 5000;

std::optional<uint32_t> StampOf(const XEvent& event) {
  switch (event.type) {
    case ButtonPress:
    case ButtonRelease:
      return static_cast<uint32_t>(event.xbutton.time);
    case MotionNotify:
      return static_cast<uint32_t>(event.xmotion.time);
    case KeyPress:
    case KeyRelease:
      return static_cast<uint32_t>(event.xkey.time);
  }
  return std::nullopt;
}

/// A display on this machine stamps by the system's monotonic clock, which the steady clock reads.
uint32_t MonotonicMilliseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

std::optional<double> DisplayLag(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) return std::nullopt;
  const std::optional<uint32_t> stamp = StampOf(message.msg.x11.event);
  return stamp ? LagOf(*stamp, MonotonicMilliseconds()) : std::nullopt;
}

std::optional<double> LagOf(uint32_t stamp, uint32_t now) {
  // Unsigned subtraction survives the wrap: a stamp of 4294967290 read at 10 gives 16. A stamp
  // just ahead of `now` gives a huge number, which the limit then rejects.
  const uint32_t lag = now - stamp;
  if (lag > kLongestLag) return std::nullopt;
  return lag / 1000.0;
}

}  // namespace Engine
