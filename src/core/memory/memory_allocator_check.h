#pragma once

#include <vector>

#include "core/memory/memory_buffer.h"

namespace Memory {

/// An aid for hunting a misused buffer: tell it what happens to each one, and it logs an error for every step that does
/// not add up. The client never calls it. One thread at a time.
class NATIVE MemoryAllocatorTest {
 public:
  using Buffers = std::vector<Ref<MemoryBuffer>>;

  /// The buffer was handed out, given back, or dropped from the pool.
  static void UseMemory(const Ref<MemoryBuffer>& buffer);
  static void RecoverMemory(const Ref<MemoryBuffer>& buffer);
  static void TryClearBuffer(const Ref<MemoryBuffer>& buffer);
  /// Checks that the entry is in order of capacity with its neighbours.
  static void CheckIndex(const Buffers& buffers, int index);

  static uint64_t UseTotalMemory();
  static uint64_t IdleTotalMemory();

  /// Marks the heap's size. The end reports each mark that lies below the first.
  static void StartMemoryProfile();
  static void RecordMemoryProfile();
  static void EndMemoryProfile();
};

}  // namespace Memory
