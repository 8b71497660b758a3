#pragma once

#include "core/core_singleton.h"

/// Starts the controllers of the lower libraries, and fills the slots through which they reach the game.
class ActionEventManager final : public CoreSingleton<ActionEventManager> {
 public:
  /// At boot, before Lua exists. The controllers' updates run in the order in which they are started here.
  void InitPre();
};
