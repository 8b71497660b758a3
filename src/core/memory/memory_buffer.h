#pragma once

#include <span>
#include <string_view>

#include "base/list.h"

namespace Memory {

/// A byte array of which the first `size` bytes are in use. Whoever is handed one owns it, and gives it back to
/// `MemoryAllocator` once.
class MemoryBuffer final : public Object {
 public:
  /// That many zeros, none of them in use.
  explicit MemoryBuffer(uint32_t capacity);

  PROPERTY uint32_t size() const;
  /// Throws `OutOfRange` beyond the capacity.
  void set_size(uint32_t size);
  /// The whole storage. Absent once the pool has dropped the buffer.
  PROPERTY Ref<ByteArray> bytes() const;

  NATIVE uint32_t capacity() const;
  /// The bytes in use.
  NATIVE std::span<uint8_t> data() const;
  NATIVE std::string_view text() const;

 private:
  friend class MemoryAllocator;

  uint32_t m_size = 0;
  Ref<ByteArray> m_bytes;
};

}  // namespace Memory
