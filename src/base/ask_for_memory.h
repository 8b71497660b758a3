#pragma once

#include <cstddef>

/// Asks the processor for the memory of `bytes` bytes from `start`, a cache line at a time, so that a walk over
/// objects that lie apart on the heap finds the next ones there when it reaches them. Asking changes nothing else.
inline void AskForMemory(const void* start, size_t bytes) {
  constexpr size_t kCacheLine = 64;
  const char* const first = static_cast<const char*>(start);
  for (size_t line = 0; line < bytes; line += kCacheLine) __builtin_prefetch(first + line);
}

/// The object's own memory; nothing for none.
template <class T>
void AskForMemory(const T* object) {
  if (object) AskForMemory(object, sizeof(T));
}
