/*
 * Lends out byte buffers and keeps returned ones for reuse, sorted by capacity from small to
 * large. A request takes the smallest pooled buffer that is big enough, or else a new one is made.
 * A returned buffer is checked and inserted in order, and if the pool then holds more than its
 * peak, the largest buffers are cleared until it is down to its maximum. The pool, its byte total
 * and its limits are shared under one lock.
 */
#include "core/memory/memory_allocator.h"

#include <algorithm>

#include "core/debug_build.h"
#include "core/log/log_system.h"
#include "engine/platform/log.h"

namespace Memory {
namespace {

uint32_t CapacityOf(const Ref<MemoryBuffer>& buffer) { return buffer->capacity(); }

}  // namespace

void MemoryAllocator::Init() {}

void MemoryAllocator::EndRun() {
  std::lock_guard lock(m_lock);
  m_buffers.clear();
  m_iNowAllocBytes = 0;
  RecoverData();
  getNum = getSuffNum = recoverNum = recoverSuffNum = 0;
}

Ref<MemoryBuffer> MemoryAllocator::GetBuffer(uint32_t length) { return Provide(length, false); }

Ref<MemoryBuffer> MemoryAllocator::GetFixedBuffer(uint32_t length) { return Provide(length, true); }

Ref<MemoryBuffer> MemoryAllocator::CopyToBuffer(std::span<const uint8_t> bytes) {
  // A plain cast would wrap a length above UINT32_MAX to a small one. The range check compares the
  // true length with the size that the buffer got.
  Ref<MemoryBuffer> buffer = GetBuffer(static_cast<uint32_t>(std::min<size_t>(bytes.size(), UINT32_MAX)));
  CheckRange(0, std::ssize(bytes), buffer->size());
  std::ranges::copy(bytes, buffer->data().begin());
  return buffer;
}

Ref<MemoryBuffer> MemoryAllocator::Provide(uint32_t length, bool exactFit) {
  Ref<MemoryBuffer> buffer = TakePooled(length, exactFit);
  if (!buffer) buffer = GetMemoryBuffer(length);  // outside the lock: clearing megabytes takes time
  // A pooled buffer may have more capacity than was asked for, and still has the size of its last
  // use.
  buffer->set_size(length);
  return buffer;
}

Ref<MemoryBuffer> MemoryAllocator::TakePooled(uint32_t length, bool exactFit) {
  std::lock_guard lock(m_lock);
  ++getNum;
  // Buffers this large are never taken back by RecoverBuffer, so there is nothing to search for.
  if (length >= iThresholdValue()) return nullptr;
  const size_t index = BinaryFind(length);
  // With capacities 100 and 300 pooled, a length of 200 finds the 300. An exact fit refuses it, as
  // 300 is not 200.
  if (index >= m_buffers.size() || (exactFit && m_buffers[index]->capacity() != length)) return nullptr;

  Ref<MemoryBuffer> buffer = std::move(m_buffers[index]);
  m_buffers.erase(m_buffers.begin() + index);
  m_iNowAllocBytes -= buffer->capacity();
  ++getSuffNum;
  return buffer;
}

void MemoryAllocator::RecoverBuffer(const Ref<MemoryBuffer>& buffer) {
  // The methods called below take the lock again on the same thread, so it has to be a recursive
  // one.
  std::lock_guard lock(m_lock);
  ++recoverNum;
  if (!CheckReturn(buffer) || buffer->capacity() >= iThresholdValue()) return;
  BinaryInsert(buffer);
  // Trimming starts above the peak but stops at the maximum. After LimitData both are 0, so
  // whatever is returned is cleared at once.
  if (m_iNowAllocBytes > m_iPeakAllocBytes) GC(false);
}

bool MemoryAllocator::CheckReturn(const Ref<MemoryBuffer>& buffer) const {
  const char* fault = nullptr;
  // Also turns away a buffer that TryClearBuffer has stripped of its bytes.
  if (!buffer || !buffer->m_bytes) {
    fault = "Recovery error, buffer is empty.";
  } else if (std::ranges::count(m_buffers, buffer) > 0) {
    fault = "Recovery error, buffer is already in the pool.";
  }
  if (fault) LogSystem::LogError(fault);
  return !fault;
}

void MemoryAllocator::GC(bool isClear) {
  std::lock_guard lock(m_lock);
  // With isClear the loop ends only when the pool is empty, which TryClearBuffer reports as false.
  while ((isClear || m_iNowAllocBytes > m_iMaxAllocBytes) && TryClearBuffer()) {
  }
}

bool MemoryAllocator::TryClearBuffer() {
  std::lock_guard lock(m_lock);
  if (m_buffers.empty()) return false;
  const Ref<MemoryBuffer> largest = m_buffers.back();
  // Taken before the removal, so the warning shows the pool that led to it. In a release build it
  // is empty and no warning is written.
  const std::string before = kIsDebugBuild ? GetBuffersStr() : "";
  m_buffers.pop_back();
  m_iNowAllocBytes -= largest->capacity();
  largest->m_size = 0;
  // The bytes are freed here even if someone still holds a reference to the buffer.
  largest->m_bytes = nullptr;
  if (!before.empty()) Engine::Log::Warning(before);
  return true;
}

void MemoryAllocator::LimitData() {
  std::lock_guard lock(m_lock);
  m_iMaxAllocBytes = 0;
  m_iPeakAllocBytes = 0;
}

void MemoryAllocator::RecoverData() {
  std::lock_guard lock(m_lock);
  m_iMaxAllocBytes = MAX_ALLOC_BYTES;
  m_iPeakAllocBytes = PEAK_ALLOC_BYTES;
}

uint64_t MemoryAllocator::iThresholdValue() const { return MAX_ALLOC_BYTES; }

uint64_t MemoryAllocator::iNowAllocBytes() const {
  std::lock_guard lock(m_lock);
  return m_iNowAllocBytes;
}

std::string MemoryAllocator::GetBuffersStr() const {
  std::lock_guard lock(m_lock);
  std::string text = fmt::format("[count={},size={}({}-{}-{}-{}):", m_buffers.size(), m_iNowAllocBytes, getNum,
                                 getSuffNum, recoverNum, recoverSuffNum);
  for (const Ref<MemoryBuffer>& buffer : m_buffers) text += fmt::format("{},", buffer->capacity());
  return text + "]";
}

int MemoryAllocator::BinaryFind(uint32_t length, bool) const {
  std::lock_guard lock(m_lock);
  return static_cast<int>(std::ranges::lower_bound(m_buffers, length, {}, CapacityOf) - m_buffers.begin());
}

int MemoryAllocator::BinaryInsert(const Ref<MemoryBuffer>& buffer) {
  std::lock_guard lock(m_lock);
  if (!CheckReturn(buffer)) return -1;
  // Inserting after equal capacities keeps the ascending order, on which BinaryFind and the
  // removal of the largest from the back depend.
  const auto at = m_buffers.insert(std::ranges::upper_bound(m_buffers, buffer->capacity(), {}, CapacityOf), buffer);
  buffer->MarkRecycled();
  m_iNowAllocBytes += buffer->capacity();
  ++recoverSuffNum;
  return static_cast<int>(at - m_buffers.begin());
}

Ref<MemoryBuffer> MemoryAllocator::GetMemoryBuffer(uint32_t length) const {
  // Rounds up to a whole step, and a length that is already a multiple gets one step more. With a
  // step of 1024, a length of 1000 gives 1024, 1024 gives 2048, and 0 still gives 1024.
  const uint64_t capacity = (length / GRAD_ALLOC_BYTES + 1) * GRAD_ALLOC_BYTES;
  return New<MemoryBuffer>(static_cast<uint32_t>(std::min<uint64_t>(capacity, UINT32_MAX)));
}

}  // namespace Memory
