#pragma once

#include <span>

#include "base/list.h"
#include "core/memory/memory_buffer.h"

/// The wrapper around every compressed package: five bytes of coder properties, the unpacked size as 32 bits, then a
/// raw LZMA stream that needs no end marker. Safe on any thread.
namespace ZIP {

inline constexpr size_t kHeaderSize = 9;
inline constexpr uint32_t kMaxUnpackedSize = 100 << 20;

/// The whole wrapper for `bytes`. The same bytes always give the same wrapper.
Bytes Pack(std::span<const uint8_t> bytes);

/// The size that a wrapper declares, which may be above `kMaxUnpackedSize`. Throws `FormatError` for a short header or
/// bad coder properties.
uint32_t UnpackedSize(std::span<const uint8_t> wrapper);

/// Unpacks into the start of `output`, and gives the length of the wrapper, so that wrappers can follow one another.
/// Throws `FormatError` when it is cut or corrupt, or `output` is too small.
size_t Unpack(std::span<const uint8_t> wrapper, std::span<uint8_t> output);

class Decompress {
 public:
  /// A buffer from `MemoryAllocator` with the unpacked bytes; the caller owns both buffers. Gives nothing for a bad
  /// wrapper, with a logged error, and silently for one that declares more than `kMaxUnpackedSize`.
  static Ref<Memory::MemoryBuffer> DecompressInternal(const Ref<Memory::MemoryBuffer>& buffer);
};

}  // namespace ZIP
