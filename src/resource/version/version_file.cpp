#include "resource/version/version_file.h"

#include <algorithm>

#include "base/text/text.h"
#include "core/io/binary_stream.h"
#include "core/io/file_system.h"
#include "core/io/memory_stream.h"

namespace Download {
namespace {

/// Two empty texts, three numbers and the flag.
constexpr int kSmallestRecord = 2 + 3 * sizeof(int32_t) + 1;

/// By table: whether a digest goes on with a digit or a letter is a branch that no processor can predict.
bool IsHexadecimal(std::string_view text) {
  static constexpr auto kIsDigit = [] {
    std::array<bool, 256> table{};
    for (size_t byte = 0; byte < table.size(); ++byte) table[byte] = Text::HexDigitValue(static_cast<char>(byte)) >= 0;
    return table;
  }();
  return std::ranges::all_of(Text::AsBytes(text), [](uint8_t byte) { return kIsDigit[byte]; });
}

void Validate(const VersionRecord& record) {
  const std::string& name = record.name;
  if (name.empty() || name[0] == '/' || name[0] == '\\' || !FileSystem::CheckRelativeName(name)) {
    throw FormatError("\"{}\" is no name inside the data directory", name);
  }
  if (!IsHexadecimal(record.digest)) {
    throw FormatError("the digest of \"{}\" is not hexadecimal", name);
  }
}

/// A list is a few hundred thousand tiny reads, which are much cheaper from memory.
Ref<BinaryReader> ReadIntoMemory(Stream& stream) {
  stream.set_Position(0);
  return New<BinaryReader>(*New<MemoryStream>(New<ByteArray>(stream.ReadToEnd())));
}

}  // namespace

VersionFileReader::VersionFileReader(BinaryReader& file)
    : m_reader(ReadIntoMemory(*file.BaseStream())), m_unread(m_reader->ReadInt32()) {
  const int64_t room = m_reader->BaseStream()->Remaining() / kSmallestRecord;
  m_expectedCount = static_cast<int>(std::clamp<int64_t>(m_unread, 0, room));
}

bool VersionFileReader::Next(VersionRecord& record) {
  if (m_unread < 0) throw FormatError("the list announces {} entries", m_unread);
  if (m_unread == 0) return false;
  --m_unread;

  BinaryReader& reader = *m_reader;
  record.name = reader.ReadString();
  record.version = reader.ReadInt32();
  record.begin = reader.ReadInt32();
  record.length = reader.ReadInt32();
  record.flag = reader.ReadByte();
  record.digest = reader.ReadString();
  Validate(record);
  return true;
}

Bytes WriteVersionFile(std::span<const VersionRecord> records) {
  const auto stream = New<MemoryStream>();
  BinaryWriter writer(*stream);
  writer.WriteInt32(static_cast<int32_t>(records.size()));
  for (const VersionRecord& record : records) {
    Validate(record);
    writer.WriteString(record.name);
    writer.WriteInt32(record.version);
    writer.WriteInt32(record.begin);
    writer.WriteInt32(record.length);
    writer.WriteByte(record.flag);
    writer.WriteString(record.digest);
  }
  return stream->ToArray();
}

}  // namespace Download
