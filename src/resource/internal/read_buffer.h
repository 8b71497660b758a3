#pragma once

#include "core/io/stream.h"
#include "core/memory/memory_allocator.h"

/// The rest of the stream in a pooled buffer, which is the caller's. Throws when it cannot read all of it.
inline Ref<Memory::MemoryBuffer> ReadIntoBuffer(Stream& stream) {
  const int64_t length = stream.Remaining();
  if (length > INT32_MAX) throw IoError("{} bytes are too many for one buffer", length);
  Ref<Memory::MemoryBuffer> buffer = Memory::MemoryAllocator::Instance().GetBuffer(static_cast<uint32_t>(length));
  stream.ReadExactly(buffer->data());
  return buffer;
}
