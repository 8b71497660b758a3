#pragma once

#include <cstdint>
#include <span>

#include "base/list.h"

/// Bytes with a position. One thread at a time may use a stream; a closed one throws `InvalidOperation`.
class Stream : public Object {
 public:
  PROPERTY virtual int64_t Length() const = 0;
  PROPERTY virtual int64_t Position() const = 0;
  virtual void set_Position(int64_t position) = 0;
  virtual void Flush() = 0;
  /// Closing twice does nothing.
  virtual void Close() = 0;

  /// Gives the number of bytes read, which is below `count` only at the end.
  int Read(ByteArray& buffer, int offset, int count) { return static_cast<int>(Read(buffer.Slice(offset, count))); }
  void Write(const Ref<ByteArray>& buffer, int offset, int count) { Write(buffer->Slice(offset, count)); }
  /// Everything from the position on.
  Bytes ReadToEnd();

  NATIVE size_t Read(std::span<uint8_t> buffer) { return buffer.empty() ? 0 : ReadBlock(buffer); }
  /// Throws `EndOfStream` unless it can fill `buffer`.
  NATIVE void ReadExactly(std::span<uint8_t> buffer);
  NATIVE void Write(std::span<const uint8_t> bytes) {
    if (!bytes.empty()) WriteBlock(bytes);
  }
  NATIVE int64_t Remaining() const;
  /// Throws `EndOfStream` unless `count` more bytes can be read. Call it before a count from the stream sizes anything.
  NATIVE void Require(int64_t count) const;

 protected:
  [[noreturn]] static void ThrowClosed();

 private:
  virtual size_t ReadBlock(std::span<uint8_t> buffer) = 0;
  virtual void WriteBlock(std::span<const uint8_t> bytes) = 0;
};
