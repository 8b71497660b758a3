/*
 * Stores bytes in an array used as a circle, tracked by a read index and a count; the write
 * position is derived from the two. Reading and writing go through Take and Put, which do the
 * wrapping and adjust the count. WritePack and Read deal in whole frames, while Write and ReadData
 * move bytes without regard to frame borders.
 */
#include "net/byte_ring_buffer.h"

#include <algorithm>

#include "core/io/memory_stream.h"
#include "core/log/log_system.h"

namespace NetFrameWork {

ByteRingBuffer::ByteRingBuffer(int capacity) {
  if (capacity > 0) Alloc(capacity);
}

void ByteRingBuffer::Alloc(int iBufferSize) {
  if (iBufferSize < 0) throw OutOfRange("a ring cannot have the size {}", iBufferSize);
  LogSystem::Assert(m_iDataSize == 0, "ByteRingBuffer Alloc");
  Dispose();
  m_RingBuffers.resize(iBufferSize);
}

void ByteRingBuffer::Dispose() {
  m_RingBuffers = Bytes();
  m_iReadIndex = m_iDataSize = 0;
}

bool ByteRingBuffer::Write(ByteArray& pData, int iDataSize) {
  const std::span<const uint8_t> bytes = pData.Slice(0, iDataSize);
  if (FreeSize() < iDataSize) {
    // The flag drops at the first refusal and Alloc does not raise it again, so later refusals are
    // silent.
    if (std::exchange(noOver, false)) LogSystem::LogError("byteBuff over:{}", FreeSize());
    return false;
  }
  Put(bytes);
  return true;
}

bool ByteRingBuffer::WritePack(ByteArray& pData, int iDataSize) {
  CheckRange(0, iDataSize, std::min(pData.Length(), int{UINT16_MAX}));
  // Room for length and payload is checked together, so a refusal leaves no lone length behind:
  // 300 bytes need 302 free.
  if (FreeSize() < sizeof_ushort + iDataSize) return false;
  WriteShort(static_cast<uint16_t>(iDataSize));
  return Write(pData, iDataSize);
}

void ByteRingBuffer::WriteShort(uint16_t s) {
  const uint8_t bytes[] = {static_cast<uint8_t>(s), static_cast<uint8_t>(s >> 8)};
  Put(bytes);
}

uint16_t ByteRingBuffer::ReadShort() {
  if (m_iDataSize < sizeof_ushort) throw EndOfStream("ReadShort");
  uint8_t bytes[sizeof_ushort];
  Take(bytes);
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

int ByteRingBuffer::PeekLength() const {
  if (m_iDataSize < sizeof_ushort) return -1;
  // The two length bytes may lie on either side of the array's end: 0x2C in the last cell and 0x01
  // in the first give 300.
  return m_RingBuffers[m_iReadIndex] | m_RingBuffers[(m_iReadIndex + 1) % BufferSize()] << 8;
}

int ByteRingBuffer::Read(MemoryStream& stream) {
  const int length = PeekLength();
  // An incomplete frame is left untouched, to be tried again when more bytes are in.
  if (length < 0 || m_iDataSize < sizeof_ushort + length) return -1;
  stream.SetLength(length);
  stream.set_Position(length);
  ReadShort();
  Take(stream.GetBuffer()->Slice(0, length));
  return length;
}

int ByteRingBuffer::ReadData(ByteArray& buffer) {
  const int count = std::min(m_iDataSize, buffer.Length());
  Take(buffer.Slice(0, count));
  return count;
}

void ByteRingBuffer::Put(std::span<const uint8_t> bytes) {
  CheckRange(0, std::ssize(bytes), FreeSize());
  // With no storage, the modulo below would divide by zero.
  if (bytes.empty()) return;
  const size_t at = (static_cast<size_t>(m_iReadIndex) + m_iDataSize) % m_RingBuffers.size();
  // With 10 cells, read index 7 and 2 bytes stored, 4 new bytes start at cell 9: one goes there
  // and three go to cells 0 to 2.
  const size_t beforeEnd = std::min(bytes.size(), m_RingBuffers.size() - at);
  std::ranges::copy(bytes.first(beforeEnd), m_RingBuffers.begin() + at);
  std::ranges::copy(bytes.subspan(beforeEnd), m_RingBuffers.begin());
  m_iDataSize += static_cast<int>(bytes.size());
}

void ByteRingBuffer::Take(std::span<uint8_t> bytes) {
  CheckRange(0, std::ssize(bytes), m_iDataSize);
  if (bytes.empty()) return;
  const size_t beforeEnd = std::min(bytes.size(), m_RingBuffers.size() - m_iReadIndex);
  std::copy_n(m_RingBuffers.begin() + m_iReadIndex, beforeEnd, bytes.begin());
  std::copy_n(m_RingBuffers.begin(), bytes.size() - beforeEnd, bytes.begin() + beforeEnd);
  m_iReadIndex = static_cast<int>((m_iReadIndex + bytes.size()) % m_RingBuffers.size());
  m_iDataSize -= static_cast<int>(bytes.size());
}

}  // namespace NetFrameWork
