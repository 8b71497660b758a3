#pragma once

#include "base/ref.h"

namespace Engine {
class Node;
}

/// What the client needs to talk to the player before the scripts run.
class NATIVE BootScreen {
 public:
  BootScreen() = delete;

  /// Makes the persistent event system, and the root canvas "UINodeRoot" on the first scene's "UICamera". A failed
  /// boot then shows its message box there.
  static void Create();

 private:
  static Ref<Engine::Node> CreateCanvas();
};
