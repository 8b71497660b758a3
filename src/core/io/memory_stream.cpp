/*
 * Reads and writes a byte array through a position, with `m_length` marking how many of its bytes
 * belong to the stream. A write past that length goes through `SetLength`, the one place that
 * grows the array or refuses to. Refusal comes before any field changes, so length and position
 * then stay as they were.
 */
#include "core/io/memory_stream.h"

#include <algorithm>

namespace {

constexpr int64_t kLargest = std::numeric_limits<int>::max();

}  // namespace

MemoryStream::MemoryStream() : m_buffer(New<ByteArray>()), m_grows(true) {}

MemoryStream::MemoryStream(const Ref<ByteArray>& buffer) : MemoryStream(buffer, buffer->Length()) {}

MemoryStream::MemoryStream(const Ref<ByteArray>& buffer, int length) : m_buffer(buffer), m_length(length) {
  CheckRange(0, length, buffer->Length());
}

int64_t MemoryStream::Length() const {
  CheckOpen();
  return m_length;
}

int64_t MemoryStream::Position() const {
  CheckOpen();
  return m_position;
}

void MemoryStream::set_Position(int64_t position) {
  CheckOpen();
  // A position past the length is allowed: a read there gives 0 bytes, and a write raises the
  // length to cover the gap.
  CheckIndex(position, kLargest + 1);
  m_position = static_cast<int>(position);
}

void MemoryStream::SetLength(int64_t length) {
  CheckOpen();
  CheckIndex(length, kLargest + 1);
  if (length > m_buffer->Length()) {
    if (!m_grows) throw IoError("The stream holds {} bytes and cannot grow to {}.", m_buffer->Length(), length);
    m_buffer->bytes().resize(length);
  }
  m_length = static_cast<int>(length);
  // Shrinking pulls the position back: from length 10 and position 8, a new length of 5 gives
  // position 5.
  m_position = std::min(m_position, m_length);
}

Bytes MemoryStream::ToArray() const {
  const std::span<uint8_t> bytes = m_buffer->Slice(0, m_length);
  return {bytes.begin(), bytes.end()};
}

// Packet handlers read one field at a time through here, so it asks for the state once.
size_t MemoryStream::ReadBlock(std::span<uint8_t> buffer) {
  CheckOpen();
  // Negative when the position is past the length, as with 10 - 12 = -2.
  const int count = static_cast<int>(std::min<int64_t>(std::ssize(buffer), m_length - m_position));
  if (count <= 0) return 0;
  std::memmove(buffer.data(), m_buffer->Slice(m_position, count).data(), count);
  m_position += count;
  return count;
}

void MemoryStream::WriteBlock(std::span<const uint8_t> bytes) {
  const int64_t end = Position() + std::ssize(bytes);
  if (end > m_length) {
    // Growing moves the storage, which `bytes` may point into.
    if (m_grows && end > static_cast<int64_t>(m_buffer->bytes().capacity())) {
      const Bytes copy(bytes.begin(), bytes.end());
      SetLength(end);
      // The length now equals `end`, so this second pass goes straight to the copy at the bottom.
      return WriteBlock(copy);
    }
    SetLength(end);
  }
  std::memmove(m_buffer->Slice(m_position, static_cast<int>(bytes.size())).data(), bytes.data(), bytes.size());
  m_position = static_cast<int>(end);
}

void MemoryStream::CheckOpen() const {
  if (m_closed) ThrowClosed();
}
