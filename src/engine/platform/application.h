#pragma once

#include <functional>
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

  /// Frames a second that the loop waits for; 0 or less paces frames at 60 a second, as a common display would.
  /// `--fixed-step` paces frames at its step, and a slow machine falls behind it.
  PROPERTY static int targetFrameRate();
  static void set_targetFrameRate(int rate);

  /// Starts the system's handler of web addresses on an http or https address, and gives whether it started. Anything
  /// else, an address with a control byte or without a host included, is refused with a logged warning. Blanks and
  /// non-ASCII bytes are sent escaped. The address is one argument of the handler, which runs as a program of its own,
  /// never through a shell, and is not waited for.
  static bool OpenURL(const std::string& url);
  /// Starts a program with these arguments, the first naming it; false when it could not start.
  using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;
  /// Replaces the way `OpenURL` starts the handler, for tests and other platforms; empty restores the default.
  NATIVE static void SetUrlLauncher(Launcher launcher);

  /// Ends the program in order when this frame is over. The first status given is the exit status.
  static void Quit(int status = 0);
  PROPERTY static bool isQuitting();
  /// Runs `step` once every component has been told of the quit, and before anything is destroyed.
  NATIVE static void AfterQuitHooks(void (*step)());
};

enum class ScreenOrientation {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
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
  /// How the picture is turned: one of the four turns, never `Unknown` or `AutoRotation`. Unless it was locked to one,
  /// it follows the device; a desktop never turns, so its shape decides: wide or square is `LandscapeLeft`, tall is
  /// `Portrait`.
  PROPERTY static ScreenOrientation orientation();
  /// Locks the picture to one of the four turns, or with `AutoRotation` lets it follow the device again. Locking a wide
  /// picture to a portrait turn, or a tall one to a landscape turn, swaps its width and height at once. `Unknown`, or
  /// a number that names no orientation, is refused with a logged error.
  static void set_orientation(ScreenOrientation orientation);

  /// Gives the window, or the surface that stands in for it, a new size in pixels. The UI sees the change in its
  /// next frame's size check.
  NATIVE static void SetResolution(int width, int height);

  /// Whether the window fills the display. Without a window it only keeps the choice.
  PROPERTY static bool fullScreen();
  static void set_fullScreen(bool fullScreen);

  /// Whether the screen saver is held off.
  PROPERTY static bool keepAwake();
  static void set_keepAwake(bool awake);
};

}  // namespace Engine
