#pragma once

#include <optional>

#include "engine/platform/application.h"
#include "engine/platform/options.h"

namespace Engine {

class Window;

/// What `Runtime` writes and `Application` and `Screen` show.
struct ApplicationState {
  static ApplicationState& Instance();
  /// The window, while its display still answers: none without one, or once the display dropped the connection, after
  /// which nothing may be asked of it.
  Window* answeringWindow() const;

  Options options;
  Window* window = nullptr;
  std::optional<int> exitStatus;
  std::vector<void (*)()> afterQuitHooks;
  int targetFrameRate = 0;
  bool focused = true;
  bool paused = false;
  bool keepAwake = false;
  bool fullScreen = false;
  ScreenOrientation orientation = ScreenOrientation::AutoRotation;
};

}  // namespace Engine
