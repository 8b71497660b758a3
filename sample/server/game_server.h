#pragma once

namespace Sample {

/// Serves the game on the IPv6 loopback address, where the client uses its cipher. Port 0 takes a free one. It prints
/// "port N" first, and never returns. A fallen player lies dead for `secondsDead` seconds.
void ServeGame(int port, int secondsDead);

}  // namespace Sample
