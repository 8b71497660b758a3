#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/annotations.h"

namespace Engine {

/// How the program was asked to run.
struct NATIVE Options {
  enum class Display {
    Window,
    Offscreen,
    None,  ///< no drawing at all, for tests
  };

  /// Reads the command line, without the program's name. Throws `InvalidArgument` with one line for the user.
  static Options Parse(std::span<const std::string> arguments);
  static const char* Usage();

  std::string appFiles;
  std::string data;
  Display display = Display::Window;
  int width = 1334;
  int height = 750;
  int frames = 0;         ///< 0 runs until quit
  float fixedStep = 0.f;  ///< 0 follows the clock
  std::string input;
  std::string screenshot;  ///< absolute: a relative path given is taken from the folder the program started in
  std::vector<std::string> gameArguments;
  bool help = false;
};

/// A path as the user gave it, made absolute: a relative one names a file in the folder the program was started from,
/// whatever folder it works in later.
std::string FromStartingFolder(const std::string& path);

}  // namespace Engine
