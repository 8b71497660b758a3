/*
 * Turns the command line into options, then brings the client up and runs its main loop. A
 * `std::exception` on the way ends as one line on stderr and an exit code: 2 for arguments that do
 * not parse, 1 for a failure after that.
 */
#include <cstdio>
#include <optional>

#include "app/client.h"
#include "base/error.h"
#include "engine/platform/log.h"
#include "engine/platform/runtime.h"

void RegisterTypes_client();

namespace {

constexpr int kFailure = 1;
constexpr int kBadUsage = 2;

std::optional<Engine::Options> ReadOptions(int argc, char** argv) {
  try {
    return Engine::Options::Parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    fmt::print(stderr, "wayfarer: {} (see --help)\n", error.what());
    return std::nullopt;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Engine::Options> options = ReadOptions(argc, argv);
  if (!options) return kBadUsage;
  if (options->help) {
    std::fputs(Engine::Options::Usage(), stdout);
    return 0;
  }

  // The configuration, read at start-up, says which of the client's lines the terminal shows.
  Engine::Log::AwaitShownTypes();
  try {
    RegisterTypes_client();
    // A local of the `try` block, so it is destroyed before the handler below prints the error.
    Engine::Runtime runtime(*options);
    Client::Start();
    return runtime.Run();
  } catch (const std::exception& error) {
    fmt::print(stderr, "wayfarer: {}\n", error.what());
    return kFailure;
  }
}
