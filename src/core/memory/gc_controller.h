#pragma once

#include "base/delegate.h"

/// Frees and limits the pools of every library. Only the application knows them all, so it supplies the steps.
class GCController {
 public:
  struct NATIVE Steps {
    Action collect;
    Action limit;
    Action restore;
  };
  NATIVE static void Install(Steps steps);

  /// Empties every pool and collects garbage. Posts `GameGC`.
  static void GC();
  /// Pools keep nothing from now on. Posts `LowMemory`.
  static void LowMemory();
  /// Pools get their usual caps back. Posts `NormlMemory`.
  static void NormalMemory();
};
