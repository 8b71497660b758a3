#pragma once

#include "core/io/stream.h"

/// A stream over a byte array.
class MemoryStream final : public Stream {
 public:
  /// Empty, and grows as it is written.
  MemoryStream();
  /// Shares `buffer`, which never grows: writing past its end throws `IoError`.
  explicit MemoryStream(const Ref<ByteArray>& buffer);
  /// The same, with only the first `length` bytes to read.
  MemoryStream(const Ref<ByteArray>& buffer, int length);

  PROPERTY int64_t Length() const override;
  PROPERTY int64_t Position() const override;
  void set_Position(int64_t position) override;
  void Flush() override {}
  void Close() override { m_closed = true; }

  /// Leaves the array's bytes as they are, so it can also announce bytes that were put there directly.
  void SetLength(int64_t length);
  /// These two also work after `Close`.
  Ref<ByteArray> GetBuffer() const { return m_buffer; }
  Bytes ToArray() const;

 private:
  size_t ReadBlock(std::span<uint8_t> buffer) override;
  void WriteBlock(std::span<const uint8_t> bytes) override;
  void CheckOpen() const;

  Ref<ByteArray> m_buffer;
  int m_length = 0;
  int m_position = 0;
  bool m_grows = false;
  bool m_closed = false;
};
