/*
 * Asks whichever allocator serves the process for its totals: the sanitizer's in a build with the
 * address or thread sanitizer, otherwise the C library's through `mallinfo2`.
 */
#include "engine/platform/profiler.h"

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// A sanitizer's allocator replaces the system's, which then knows nothing of the heap.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" size_t __sanitizer_get_heap_size();
#define WAYFARER_SANITIZER_HEAP 1
#endif

namespace Engine {

int64_t Profiler::totalAllocatedMemory() {
#ifdef WAYFARER_SANITIZER_HEAP
  return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 heap = mallinfo2();
  // Large blocks that malloc maps one by one are counted in `hblkhd` alone, so both totals must
  // add it.
  return static_cast<int64_t>(heap.uordblks + heap.hblkhd);
#endif
}

int64_t Profiler::totalReservedMemory() {
#ifdef WAYFARER_SANITIZER_HEAP
  return static_cast<int64_t>(__sanitizer_get_heap_size());
#else
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<int64_t>(heap.arena + heap.hblkhd);
#endif
}

}  // namespace Engine
