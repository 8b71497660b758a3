/*
 * The command line of the packer: it checks the arguments, registers the types, runs the packing
 * and turns the outcome into an exit code. The summary goes to standard output, while progress and
 * errors go to standard error.
 */
#include <unistd.h>

#include <cstdio>

#include "base/error.h"
#include "base/scope_exit.h"
#include "pack/packer.h"

void RegisterTypes_app();

namespace {

constexpr int kFailure = 1;
constexpr int kBadUsage = 2;

constexpr const char* kUsage =
    "usage: wayfarer-pack SOURCE OUT\n"
    "Packs a game's source folder into a tree for a static web server. See docs/content.md.\n";

/// Back to the start of the terminal's line, and wipe it.
constexpr const char* kClearLine = "\r\033[K";

void ShowProgress(std::string_view step, std::string_view item, size_t number, size_t count) {
  // The item is cut to 50 characters to keep the text on one line, as only one line is wiped.
  fmt::print(stderr, "{}{} {}/{} {:.50}", kClearLine, step, number, count, item);
}

Pack::Summary Run(const std::string& source, const std::string& out) {
  // A log file or a pipe gets no progress, since the control codes would clutter it.
  if (!isatty(STDERR_FILENO)) return Pack::PackGame(source, out);
  // It also runs when packing throws, so the error message starts on an empty line.
  const ScopeExit clear([] { std::fputs(kClearLine, stderr); });
  return Pack::PackGame(source, out, ShowProgress);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 3) {
    std::fputs(kUsage, stderr);
    return kBadUsage;
  }
  try {
    RegisterTypes_app();
    const Pack::Summary summary = Run(argv[1], argv[2]);
    fmt::print("Packed version {} into {}: {} files, {} bytes.\n", summary.version, argv[2], summary.files,
               summary.bytes);
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "wayfarer-pack: {}\n", error.what());
    return kFailure;
  }
}
