#pragma once

#include <cstdint>

#include "base/annotations.h"

namespace Engine {

/// The program's own memory, for the debug tools. Figures are in bytes and read anew at each call, on any thread.
class Profiler {
 public:
  Profiler() = delete;

  /// What the heap has handed out and not yet been given back.
  PROPERTY static int64_t totalAllocatedMemory();
  /// What the heap holds from the system, the allocated part included.
  PROPERTY static int64_t totalReservedMemory();
};

}  // namespace Engine
