/*
 * Encodes and decodes the variable-length counts, texts and byte blocks of a stream.
 */
#include "core/io/binary_stream.h"

#include "base/text/text.h"
#include "base/text/utf8.h"
#include "core/io/seven_bit_int.h"

namespace {

constexpr uint8_t kMoreFollows = 0x80;
constexpr uint8_t kPayloadBits = 0x7F;

}  // namespace

int BinaryReader::Read7BitEncodedInt() {
  return Decode7BitEncodedInt([this] { return ReadByte(); });
}

std::string BinaryReader::ReadString() {
  const auto count = static_cast<uint32_t>(Read7BitEncodedInt());
  // Checked before the text is allocated, so a corrupt count does not first claim its memory.
  m_stream->Require(count);
  std::string text(count, '\0');
  m_stream->ReadExactly({reinterpret_cast<uint8_t*>(text.data()), count});
  if (!Utf8::IsValid(text)) text = Utf8::Repair(text);
  return text;
}

Bytes BinaryReader::ReadBytes(int count) {
  m_stream->Require(static_cast<uint32_t>(count));  // so a negative count is one that no stream can hold
  Bytes bytes(count);
  m_stream->ReadExactly(bytes);
  return bytes;
}

void BinaryWriter::Write7BitEncodedInt(int value) {
  // Unsigned, so the shift brings in zeros and the loop ends for negative values too; -1 takes
  // five bytes.
  auto rest = static_cast<uint32_t>(value);
  // 300 gives 0xAC, its low seven bits with the high bit set, then 0x02.
  for (; rest > kPayloadBits; rest >>= 7) WriteByte(static_cast<uint8_t>(rest | kMoreFollows));
  WriteByte(static_cast<uint8_t>(rest));
}

void BinaryWriter::WriteString(std::string_view text) {
  // Counts bytes, not characters.
  Write7BitEncodedInt(static_cast<int>(text.size()));
  Write(Text::AsBytes(text));
}
