#pragma once

#include <bit>
#include <string>

#include "core/io/stream.h"

static_assert(std::endian::native == std::endian::little, "numbers are copied to and from streams as they are");

/// Reads little-endian numbers and counted texts. Reading past the end throws `EndOfStream`.
class BinaryReader final : public Object {
 public:
  explicit BinaryReader(Stream& stream) : m_stream(&stream) {}

  PROPERTY Ref<Stream> BaseStream() const { return m_stream; }
  void Close() { m_stream->Close(); }

  bool ReadBoolean() { return ReadByte() != 0; }
  uint8_t ReadByte() { return ReadNumber<uint8_t>(); }
  int8_t ReadSByte() { return ReadNumber<int8_t>(); }
  int16_t ReadInt16() { return ReadNumber<int16_t>(); }
  uint16_t ReadUInt16() { return ReadNumber<uint16_t>(); }
  int32_t ReadInt32() { return ReadNumber<int32_t>(); }
  uint32_t ReadUInt32() { return ReadNumber<uint32_t>(); }
  int64_t ReadInt64() { return ReadNumber<int64_t>(); }
  uint64_t ReadUInt64() { return ReadNumber<uint64_t>(); }
  float ReadSingle() { return ReadNumber<float>(); }
  double ReadDouble() { return ReadNumber<double>(); }

  /// Seven bits a byte, lowest first; the high bit says that another byte follows.
  int Read7BitEncodedInt();
  /// Such a count, then that many bytes of UTF-8. Broken sequences become U+FFFD.
  std::string ReadString();
  /// Exactly `count` bytes.
  Bytes ReadBytes(int count);
  /// Up to `count` bytes; gives how many.
  int Read(ByteArray& buffer, int index, int count) { return m_stream->Read(buffer, index, count); }

 private:
  template <class T>
  T ReadNumber() {
    T value;
    m_stream->ReadExactly({reinterpret_cast<uint8_t*>(&value), sizeof(T)});
    return value;
  }

  Ref<Stream> m_stream;
};

/// Writes what `BinaryReader` reads.
class BinaryWriter final : public Object {
 public:
  explicit BinaryWriter(Stream& stream) : m_stream(&stream) {}

  PROPERTY Ref<Stream> BaseStream() const { return m_stream; }
  void Flush() { m_stream->Flush(); }
  void Close() { m_stream->Close(); }

  void WriteBoolean(bool value) { WriteByte(value); }
  void WriteByte(uint8_t value) { WriteNumber(value); }
  void WriteSByte(int8_t value) { WriteNumber(value); }
  void WriteInt16(int16_t value) { WriteNumber(value); }
  void WriteUInt16(uint16_t value) { WriteNumber(value); }
  void WriteInt32(int32_t value) { WriteNumber(value); }
  void WriteUInt32(uint32_t value) { WriteNumber(value); }
  void WriteInt64(int64_t value) { WriteNumber(value); }
  void WriteUInt64(uint64_t value) { WriteNumber(value); }
  void WriteSingle(float value) { WriteNumber(value); }
  void WriteDouble(double value) { WriteNumber(value); }

  void Write7BitEncodedInt(int value);
  void WriteString(std::string_view text);
  /// Bytes alone, without a count.
  void WriteBytes(const Bytes& bytes) { m_stream->Write(bytes); }
  void Write(const Ref<ByteArray>& buffer, int index, int count) { m_stream->Write(buffer, index, count); }
  NATIVE void Write(std::span<const uint8_t> bytes) { m_stream->Write(bytes); }

 private:
  template <class T>
  void WriteNumber(T value) {
    m_stream->Write({reinterpret_cast<const uint8_t*>(&value), sizeof(T)});
  }

  Ref<Stream> m_stream;
};
