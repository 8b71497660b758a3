/*
 * Keeps a second account of buffers, apart from the allocator's own. Callers report each step,
 * which moves a buffer between the used and idle lists, and a step that does not fit them is
 * logged. The lists hold references, so a listed buffer stays alive. The profile methods are
 * separate and compare marks of the heap's size with the first one.
 */
#include "core/memory/memory_allocator_check.h"

#include <malloc.h>

#include <algorithm>

#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"

namespace Memory {
namespace {

using Buffers = MemoryAllocatorTest::Buffers;

Buffers s_used;
Buffers s_idle;
std::vector<size_t> s_marks;

bool Holds(const Buffers& buffers, const Ref<MemoryBuffer>& buffer) { return std::ranges::count(buffers, buffer) > 0; }

uint64_t TotalCapacity(const Buffers& buffers) {
  uint64_t total = 0;
  for (const Ref<MemoryBuffer>& buffer : buffers) total += buffer->capacity();
  return total;
}

}  // namespace

void MemoryAllocatorTest::UseMemory(const Ref<MemoryBuffer>& buffer) {
  if (buffer->capacity() > MemoryAllocator::MAX_ALLOC_BYTES)
    LogSystem::LogError("Check big memory {}", buffer->capacity());
  if (Holds(s_used, buffer)) return LogSystem::LogError("Repet use memory.");
  s_used.push_back(buffer);
  std::erase(s_idle, buffer);
}

void MemoryAllocatorTest::RecoverMemory(const Ref<MemoryBuffer>& buffer) {
  if (!buffer) return LogSystem::LogError("Can not recovery null memory.");
  // Asked before the used list, so that a second return is reported as such and not as a buffer
  // that was never handed out.
  if (Holds(s_idle, buffer)) return LogSystem::LogError("Idle list is exists.");
  if (s_used.empty()) return LogSystem::LogError("Used list is empty.");
  if (!Holds(s_used, buffer)) return LogSystem::LogError("Used list not found.");
  // The comparison is strict: a buffer of exactly 10485760 bytes leaves the used list without
  // becoming idle, as the pool never keeps that capacity.
  if (buffer->capacity() < MemoryAllocator::MAX_ALLOC_BYTES) s_idle.push_back(buffer);
  std::erase(s_used, buffer);
}

void MemoryAllocatorTest::TryClearBuffer(const Ref<MemoryBuffer>& buffer) {
  if (Holds(s_used, buffer)) LogSystem::LogError("Memory clear is used");
  if (std::erase(s_idle, buffer) == 0) LogSystem::LogError("Memory clear is not idle");
}

void MemoryAllocatorTest::CheckIndex(const Buffers& buffers, int index) {
  ::CheckIndex(index, std::ssize(buffers));
  // The window is the entry and one neighbour on each side, cut at the ends: of five entries,
  // index 0 compares 0 and 1, and index 4 compares 3 and 4.
  const auto first = buffers.begin() + std::max(index - 1, 0);
  const auto last = buffers.begin() + std::min<size_t>(index + 2, buffers.size());
  const bool sorted = std::ranges::is_sorted(first, last, {}, [](const auto& buffer) { return buffer->capacity(); });
  LogSystem::Assert(sorted, "Memory list index error.");
}

uint64_t MemoryAllocatorTest::UseTotalMemory() { return TotalCapacity(s_used); }

uint64_t MemoryAllocatorTest::IdleTotalMemory() { return TotalCapacity(s_idle); }

void MemoryAllocatorTest::StartMemoryProfile() {
  s_marks.clear();
  RecordMemoryProfile();
}

void MemoryAllocatorTest::RecordMemoryProfile() {
  const struct mallinfo2 heap = mallinfo2();
  // Blocks that malloc maps on their own are not part of `uordblks`, so they are added.
  s_marks.push_back(heap.uordblks + heap.hblkhd);
}

void MemoryAllocatorTest::EndMemoryProfile() {
  RecordMemoryProfile();
  for (size_t i = 1; i < s_marks.size(); ++i) {
    if (s_marks[i] < s_marks[0]) LogSystem::LogError("Memory happen gc.index:{},length:{}", i, s_marks.size());
  }
}

}  // namespace Memory
