/*
 * Pairs an array of fixed length with a count of the leading bytes in use; changing the count
 * never touches the storage.
 */
#include "core/memory/memory_buffer.h"

#include "base/text/text.h"

namespace Memory {

MemoryBuffer::MemoryBuffer(uint32_t capacity) {
  // The array takes its length as an int, which a larger value would overflow in the cast below.
  if (capacity > INT32_MAX) throw OutOfRange("A buffer cannot hold {} bytes.", capacity);
  m_bytes = New<ByteArray>(static_cast<int>(capacity));
}

uint32_t MemoryBuffer::size() const { return m_size; }

void MemoryBuffer::set_size(uint32_t size) {
  // Without storage the capacity is 0, so only a size of 0 passes.
  CheckRange(0, size, capacity());
  m_size = size;
}

Ref<ByteArray> MemoryBuffer::bytes() const { return m_bytes; }

uint32_t MemoryBuffer::capacity() const { return m_bytes ? m_bytes->Length() : 0; }

std::span<uint8_t> MemoryBuffer::data() const {
  return m_bytes ? m_bytes->Slice(0, static_cast<int>(m_size)) : std::span<uint8_t>();
}

std::string_view MemoryBuffer::text() const { return Text::AsText(data()); }

}  // namespace Memory
