#pragma once

#include <cstdint>

#include "base/annotations.h"

/// Lua's collector and the heap together: an object is freed only once no Lua value holds it.
class Collector {
 public:
  Collector() = delete;

  /// Collects Lua in full, and hands the free pages of the heap back to the system.
  static void Collect();
  /// The bytes in use on the heap, Lua's included.
  static int64_t GetTotalMemory();
};
