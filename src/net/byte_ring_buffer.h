#pragma once

#include "base/list.h"

class MemoryStream;

namespace NetFrameWork {

/// A circular buffer of bytes, and of frames: a 16-bit little-endian length, then that many bytes. It has no lock.
class ByteRingBuffer final : public Object {
 public:
  static constexpr int sizeof_ushort = 2;

  explicit ByteRingBuffer(int capacity);

  PROPERTY int DataSize() const { return m_iDataSize; }
  PROPERTY int FreeSize() const { return BufferSize() - m_iDataSize; }
  PROPERTY int BufferSize() const { return static_cast<int>(m_RingBuffers.size()); }

  /// Starts over with new storage. Losing stored bytes that way is logged.
  void Alloc(int iBufferSize);
  void Dispose();

  /// All or nothing. The first refusal is logged.
  bool Write(ByteArray& pData, int iDataSize);
  /// One frame, or nothing.
  bool WritePack(ByteArray& pData, int iDataSize);
  /// These two throw when there is no room, or no data.
  void WriteShort(uint16_t s);
  uint16_t ReadShort();

  /// The length that the next frame announces; -1 when even that has not arrived.
  int PeekLength() const;
  /// Puts the next frame's payload at the start of the stream and gives its length; -1 when it is not complete.
  int Read(MemoryStream& stream);
  /// Takes as many bytes as there are and fit, and gives their count.
  int ReadData(ByteArray& buffer);

 private:
  void Put(std::span<const uint8_t> bytes);
  void Take(std::span<uint8_t> bytes);

  Bytes m_RingBuffers;
  int m_iReadIndex = 0;
  int m_iDataSize = 0;
  bool noOver = true;
};

}  // namespace NetFrameWork
