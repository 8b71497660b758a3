#pragma once

#include <string>
#include <vector>

#include "base/annotations.h"

namespace Engine {

/// The running program.
class Application {
 public:
  Application() = delete;

  // None of these paths ends in "/".
  /// The game's read-only files.
  PROPERTY static const std::string& appFilesPath();
  /// The writable folder.
  PROPERTY static const std::string& dataPath();
  /// The shaders and built-in resources that ship with the program.
  PROPERTY static const std::string& contentPath();
  /// The `key$value` words of the command line.
  PROPERTY static const std::vector<std::string>& arguments();

  PROPERTY static bool isHeadless();
  PROPERTY static bool isFocused();
  PROPERTY static bool isPaused();

  /// Frames a second that the loop waits for; 0 or less leaves it to the display.
  PROPERTY static int targetFrameRate();
  static void set_targetFrameRate(int rate);

  /// Ends the program in order when this frame is over. The first status given is the exit status.
  static void Quit(int status = 0);
  PROPERTY static bool isQuitting();
  /// Runs `step` once every component has been told of the quit, and before anything is destroyed.
  NATIVE static void AfterQuitHooks(void (*step)());
};

/// The picture: the window, or the surface that stands in for it.
class Screen {
 public:
  Screen() = delete;

  /// In pixels.
  PROPERTY static int width();
  PROPERTY static int height();
  /// 0 when unknown.
  PROPERTY static float dpi();
  /// Whether the screen saver is held off.
  PROPERTY static bool keepAwake();
  static void set_keepAwake(bool awake);
};

}  // namespace Engine
