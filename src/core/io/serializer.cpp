/*
 * Handles the fields that need more than their raw bytes, and the table of texts behind the string
 * references. The writer puts a 0 where it starts, gathers texts in `m_strBuffer` while fields go
 * out, and on `Close` appends the table and puts its position over that 0. The reader follows that
 * position first, loads the table and returns to the first field. Without the writer's `Close`,
 * the references have no table to point into.
 */
#include "core/io/serializer.h"

#include "base/text/text.h"
#include "base/text/utf8.h"

void ISerializer::Close() {
  m_stream->Close();
  m_stream = nullptr;
}

void ISerializer::Serialize(bool& value) {
  // When reading, `value` is not looked at, as the caller may not have set it; any nonzero byte
  // then gives true.
  uint8_t byte = !IsReader() && value;
  Serialize(byte);
  value = byte != 0;
}

void ISerializer::Serialize(char16_t& value) {
  if (!IsReader()) {
    if (Utf8::CategoryOf(value) == Utf8::Category::Surrogate) {
      throw InvalidArgument("Half of a surrogate pair cannot be written alone.");
    }
    return m_stream->Write(Text::AsBytes(Utf8::Encode(value)));
  }
  uint8_t bytes[3];
  Serialize(bytes[0]);
  // The leading ones of the first byte give the length: 0xE2 has three, so two more bytes follow,
  // while 0x41 has none and stands alone. One, or five and more, are also taken as a single byte.
  const int leadingOnes = std::countl_one(bytes[0]);
  if (leadingOnes == 4) throw FormatError("The character does not fit one UTF-16 unit.");
  const std::span character(bytes, leadingOnes == 2 || leadingOnes == 3 ? leadingOnes : 1);
  Transfer(character.subspan(1));
  value = Utf8::ToUtf16(Text::AsText(character))[0];
}

void ISerializer::Serialize(Rect& value) {
  float xMin = value.xMin(), yMin = value.yMin(), xMax = value.xMax(), yMax = value.yMax();
  Fields(xMin, yMin, xMax, yMax);
  if (IsReader()) value = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

void ISerializer::Serialize(ByteArray& bytes, int index, int length) {
  if (IsReader()) {
    m_stream->Read(bytes, index, length);
  } else {
    m_stream->Write(bytes.Slice(index, length));
  }
}

int ISerializer::TransferCount(int count, size_t elementSize) {
  Serialize(count);
  // Multiplied in 64 bits, so a large count cannot wrap: 1,000,000 elements of 12 bytes need
  // 12,000,000 bytes left. A negative count passes, and the callers treat it as empty.
  if (IsReader()) m_stream->Require(count * static_cast<int64_t>(elementSize));
  return count;
}

BinarySerializerWriter::BinarySerializerWriter(const Ref<BinaryWriter>& writer)
    : ISerializer(writer->BaseStream()), m_iWriterBeginPos(Position()) {
  writer->WriteInt32(0);
}

bool BinarySerializerWriter::SerializeUTF8String(std::string& text) {
  if (text.size() > c_iStringLength) {
    throw InvalidArgument("A text of {} bytes is longer than the {} that a field holds.", text.size(), c_iStringLength);
  }
  m_stream->Write(Text::AsBytes({text.c_str(), text.size() + 1}));
  return true;
}

void BinarySerializerWriter::Close() {
  // With no texts the 0 from the constructor stays, which `LoadTable` takes as no table.
  if (!m_strBuffer.empty()) {
    BinaryWriter writer(*m_stream);
    const auto tablePosition = static_cast<int32_t>(Position());
    writer.WriteString(Utf8::FromUtf16(m_strBuffer));
    m_stream->set_Position(m_iWriterBeginPos);
    writer.WriteInt32(tablePosition);
  }
  ISerializer::Close();
}

void BinarySerializerWriter::TransferTableText(std::string& text) {
  int32_t start = -1;
  if (text.empty()) return Serialize(start);

  const std::u16string units = Utf8::ToUtf16(text);
  // Any matching stretch is reused: after "Iron sword", the text "sword" becomes start 5, length
  // 5, and a new "Axe" is added at 10.
  const size_t found = m_strBuffer.find(units);
  start = static_cast<int32_t>(found == m_strBuffer.npos ? m_strBuffer.size() : found);
  if (found == m_strBuffer.npos) m_strBuffer += units;
  auto length = static_cast<int32_t>(units.size());
  Fields(start, length);
}

BinarySerializerReader::BinarySerializerReader(const Ref<BinaryReader>& reader) : ISerializer(reader->BaseStream()) {
  LoadTable(*reader);
}

BinarySerializerReader::BinarySerializerReader(const Ref<BinaryReader>& reader, const std::string&, uint32_t, int)
    : ISerializer(reader->BaseStream()) {
  reader->ReadUInt32();
  reader->ReadInt32();
  LoadTable(*reader);
}

void BinarySerializerReader::LoadTable(BinaryReader& reader) {
  const int32_t tablePosition = reader.ReadInt32();
  if (tablePosition <= 0) return;
  const int64_t firstField = Position();
  m_stream->set_Position(tablePosition);
  m_strBuffer = Utf8::ToUtf16(reader.ReadString());
  m_stream->set_Position(firstField);
}

bool BinarySerializerReader::SerializeUTF8String(std::string& text) {
  char bytes[c_iStringLength];
  for (size_t length = 0; length < c_iStringLength; ++length) {
    // Taken one byte at a time, so the stream stops right behind the 0, at the next field.
    Serialize(bytes[length]);
    if (bytes[length] != 0) continue;
    text = Utf8::Repair({bytes, length});
    return true;
  }
  return false;
}

void BinarySerializerReader::TransferTableText(std::string& text) {
  int32_t start = 0;
  Serialize(start);
  if (start < 0) return text.clear();

  int32_t length = 0;
  Serialize(length);
  // Both numbers come from the stream, so they must lie within the table before it is cut.
  CheckRange(start, length, std::ssize(m_strBuffer));
  text = Utf8::FromUtf16(std::u16string_view(m_strBuffer).substr(start, length));
}
