#pragma once

#include "base/ref.h"

namespace Engine {
class Node;
}

/// What the client needs to talk to the player before the scripts run.
class NATIVE BootScreen {
 public:
  BootScreen() = delete;

  /// Shows a failed boot's message box on the screen manager's root canvas "UINodeRoot", and lets the follow camera
  /// find the UI camera there. When the services started before this scene, the screen takes the scene's camera now.
  static void Create();
};
