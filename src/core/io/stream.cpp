/*
 * Builds the bounded reads on the length, position and block read that a derived stream supplies.
 */
#include "core/io/stream.h"

#include <algorithm>

namespace {

[[noreturn]] void ThrowEndOfStream() { throw EndOfStream("Unable to read beyond the end of the stream."); }

}  // namespace

Bytes Stream::ReadToEnd() {
  Bytes bytes(Remaining());
  bytes.resize(Read(bytes));
  return bytes;
}

void Stream::ReadExactly(std::span<uint8_t> buffer) {
  // The shortage shows only after the read, so the position has already moved.
  if (Read(buffer) < buffer.size()) ThrowEndOfStream();
}

// A position past the end leaves 0, not a negative count.
int64_t Stream::Remaining() const { return std::max<int64_t>(Length() - Position(), 0); }

void Stream::Require(int64_t count) const {
  if (count > Remaining()) ThrowEndOfStream();
}

void Stream::ThrowClosed() { throw InvalidOperation("The stream is closed."); }
