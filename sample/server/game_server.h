#pragma once

namespace Sample {

/// Serves the game on the IPv6 loopback address, where the client uses its cipher. Port 0 takes a free one. It prints
/// "port N" first, and never returns.
void ServeGame(int port);

}  // namespace Sample
