#include <httplib.h>

#include <cstdio>
#include <cstdlib>

#include "base/text/number.h"
#include "game_server.h"
#include "world.h"

namespace {

constexpr const char* kUsage = R"(usage: sample-server game [PORT]   the sample's game server, on ::1
       sample-server files DIR     a web server for the packer's output, on 127.0.0.1
Each prints "port N" first.
)";

void ServeFiles(const std::string& folder) {
  httplib::Server server;
  if (!server.set_mount_point("/", folder)) throw std::runtime_error(folder + " is not a folder");
  server.set_tcp_nodelay(true);
  // An idle connection would otherwise hold one of the few threads.
  server.set_keep_alive_max_count(1);
  const int port = server.bind_to_any_port("127.0.0.1");
  if (port < 0) throw std::runtime_error("no port is free");
  std::printf("port %d\n", port);
  std::fflush(stdout);
  server.listen_after_bind();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view role = argc > 1 ? argv[1] : "";
  try {
    if (role == "game" && argc <= 3) {
      // A test may keep the fallen down for longer than a slow machine takes to look at them, or bring them back at
      // once.
      const char* secondsDead = std::getenv("SAMPLE_SECONDS_DEAD");
      Sample::ServeGame(argc == 3 ? Text::Parse<uint16_t>(argv[2]) : 0,
                        secondsDead ? Text::Parse<int>(secondsDead) : Sample::World::kSecondsDead);
    } else if (role == "files" && argc == 3) {
      ServeFiles(argv[2]);
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "sample-server: %s\n", error.what());
  }
  return 1;
}
