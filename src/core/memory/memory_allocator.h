#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "core/core_singleton.h"
#include "core/memory/memory_buffer.h"

namespace Memory {

/// Keeps the buffers of downloads and packages for reuse. Safe on any thread.
class MemoryAllocator final : public CoreSingleton<MemoryAllocator> {
 public:
  /// Buffers of this capacity are never kept, and a trim leaves at most this much.
  static constexpr uint64_t MAX_ALLOC_BYTES = 10 << 20;
  /// The pool is trimmed when it holds more.
  static constexpr uint64_t PEAK_ALLOC_BYTES = 20 << 20;
  /// Capacities are multiples of this, so that one buffer fits many requests.
  static constexpr uint64_t GRAD_ALLOC_BYTES = 128 << 10;

  /// There is nothing to prepare; scripts may patch it.
  void Init();
  /// Empties the pool, lifts its limits and sets its counts to zero, so that the next run starts afresh. A run's end
  /// calls it.
  NATIVE void EndRun();

  /// A buffer with `length` bytes in use. They may hold what its last owner left.
  Ref<MemoryBuffer> GetBuffer(uint32_t length);
  /// The same, but a pooled buffer serves only when its capacity is exactly `length`.
  Ref<MemoryBuffer> GetFixedBuffer(uint32_t length);
  /// A buffer that holds a copy of `bytes`.
  NATIVE Ref<MemoryBuffer> CopyToBuffer(std::span<const uint8_t> bytes);
  /// An absent or empty buffer, or one that is in the pool already, is refused with an error.
  void RecoverBuffer(const Ref<MemoryBuffer>& buffer);

  /// Empties the pool, or only trims it.
  void GC(bool isClear);
  /// Drops the largest pooled buffer; false when there is none.
  bool TryClearBuffer();
  /// While memory is short, nothing is kept.
  void LimitData();
  void RecoverData();

  PROPERTY uint64_t iThresholdValue() const;
  /// The capacity of all pooled buffers together.
  PROPERTY uint64_t iNowAllocBytes() const;
  /// "[count=2,size=393216(requests-hits-returns-kept):131072,262144,]"
  std::string GetBuffersStr() const;

  /// The index of the smallest pooled buffer that holds `length`; the pool's count when none does.
  int BinaryFind(uint32_t length, bool isMax = false) const;
  /// Pools the buffer whatever its size, and gives its index; -1 when it is refused.
  int BinaryInsert(const Ref<MemoryBuffer>& buffer);
  /// A new buffer of the next capacity step above `length`.
  Ref<MemoryBuffer> GetMemoryBuffer(uint32_t length) const;

 private:
  friend CoreSingleton;
  MemoryAllocator() = default;

  Ref<MemoryBuffer> Provide(uint32_t length, bool exactFit);
  Ref<MemoryBuffer> TakePooled(uint32_t length, bool exactFit);
  bool CheckReturn(const Ref<MemoryBuffer>& buffer) const;

  mutable std::recursive_mutex m_lock;
  std::vector<Ref<MemoryBuffer>> m_buffers;  ///< smallest first
  uint64_t m_iNowAllocBytes = 0;
  uint64_t m_iMaxAllocBytes = MAX_ALLOC_BYTES;
  uint64_t m_iPeakAllocBytes = PEAK_ALLOC_BYTES;

  int64_t getNum = 0;
  int64_t getSuffNum = 0;  ///< served from the pool
  int64_t recoverNum = 0;
  int64_t recoverSuffNum = 0;  ///< kept in the pool
};

}  // namespace Memory
