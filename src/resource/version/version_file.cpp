#include "resource/version/version_file.h"

#include <algorithm>
#include <tuple>

#include "base/text/text.h"
#include "base/text/utf8.h"
#include "core/io/binary_stream.h"
#include "core/io/file_system.h"
#include "core/io/memory_stream.h"
#include "core/io/seven_bit_int.h"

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

Bytes ReadWhole(Stream& stream) {
  stream.set_Position(0);
  return stream.ReadToEnd();
}

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

}  // namespace

VersionFileReader::VersionFileReader(BinaryReader& file)
    : m_bytes(ReadWhole(*file.BaseStream())), m_unread(ReadInt32()) {
  const auto room = static_cast<int64_t>(m_bytes.size() - m_at) / kSmallestRecord;
  m_expectedCount = static_cast<int>(std::clamp<int64_t>(m_unread, 0, room));
}

const uint8_t* VersionFileReader::Take(size_t count) {
  if (count > m_bytes.size() - m_at) throw EndOfStream("Unable to read beyond the end of the stream.");
  return m_bytes.data() + std::exchange(m_at, m_at + count);
}

int32_t VersionFileReader::ReadInt32() {
  uint32_t value = 0;
  const uint8_t* bytes = Take(sizeof value);
  for (int i = 3; i >= 0; --i) value = value << 8 | bytes[i];
  return static_cast<int32_t>(value);
}

void VersionFileReader::ReadString(std::string& text) {
  const auto count = static_cast<uint32_t>(Decode7BitEncodedInt([this] { return *Take(1); }));
  const auto* bytes = reinterpret_cast<const char*>(Take(count));
  text.assign(bytes, count);
  if (!IsAscii(text) && !Utf8::IsValid(text)) text = Utf8::Repair(text);
}

bool VersionFileReader::Next(VersionRecord& record) {
  if (m_unread < 0) throw FormatError("the list announces {} entries", m_unread);
  if (m_unread == 0) return false;
  --m_unread;

  ReadString(record.name);
  record.version = ReadInt32();
  record.begin = ReadInt32();
  record.length = ReadInt32();
  record.flag = *Take(1);
  ReadString(record.digest);
  if (!m_checked) Validate(record);
  return true;
}

void VersionFileReader::Check() {
  const auto [at, unread] = std::pair(m_at, m_unread);
  for (VersionRecord record; Next(record);) continue;
  std::tie(m_at, m_unread) = std::pair(at, unread);
  m_checked = true;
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
