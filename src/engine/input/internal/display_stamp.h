#pragma once

#include <cstdint>
#include <optional>

struct SDL_SysWMmsg;

namespace Engine {

/// How many seconds ago an input event that the display reports happened, by the display's own stamp. X11 stamps each
/// press, release, motion and key with the moment it happened, while SDL stamps the event that it makes of it when it
/// reads it, which is once a frame. Nothing for other events, and for a display whose clock is not this machine's.
std::optional<double> DisplayLag(const SDL_SysWMmsg& message);

/// The same for a stamp of a clock that counts milliseconds and reads `now` at present, both wrapping alike. Nothing
/// for a lag too long to be one, as of a clock of another machine.
std::optional<double> LagOf(uint32_t stamp, uint32_t now);

}  // namespace Engine
