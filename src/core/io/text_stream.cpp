#include "core/io/text_stream.h"

#include <algorithm>

#include "base/text/text.h"
#include "base/text/utf8.h"

namespace {

/// Takes a byte-order mark off `bytes` and gives the encoding that it stands for.
std::optional<Encoding> TakeByteOrderMark(std::string_view& bytes) {
  constexpr std::pair<std::string_view, Encoding> kMarks[] = {{"\xEF\xBB\xBF", Encoding::UTF8},
                                                              {"\xFF\xFE", Encoding::UTF16LittleEndian},
                                                              {"\xFE\xFF", Encoding::UTF16BigEndian}};
  for (const auto& [mark, encoding] : kMarks) {
    if (!bytes.starts_with(mark)) continue;
    bytes.remove_prefix(mark.size());
    return encoding;
  }
  return std::nullopt;
}

/// Where the high byte of a UTF-16 unit stands.
int HighByte(Encoding encoding) { return encoding == Encoding::UTF16LittleEndian ? 1 : 0; }

std::string Decode(std::string_view bytes, Encoding assumed) {
  const Encoding encoding = TakeByteOrderMark(bytes).value_or(assumed);
  if (encoding == Encoding::UTF8) return Utf8::Repair(bytes);

  const int high = HighByte(encoding);
  std::u16string units;
  for (auto rest = Text::AsBytes(bytes); rest.size() >= 2; rest = rest.subspan(2)) {
    units += static_cast<char16_t>(rest[high] << 8 | rest[1 - high]);
  }
  return Utf8::FromUtf16(units);
}

}  // namespace

std::optional<std::string> StreamReader::ReadLine() {
  const std::optional<std::string_view> line = ReadLineView();
  if (!line) return std::nullopt;
  return std::string(*line);
}

std::optional<std::string_view> StreamReader::ReadLineView() {
  std::string_view& unread = Unread();
  if (unread.empty()) return std::nullopt;
  // The line ends at its first CR or LF. A search for LF and then one for CR within the line beat a test of both at
  // every character.
  std::string_view line = unread.substr(0, unread.find('\n'));
  line = line.substr(0, line.find('\r'));
  unread.remove_prefix(line.size());
  unread.remove_prefix(unread.starts_with("\r\n") ? 2 : std::min<size_t>(unread.size(), 1));
  ++m_linesRead;
  return line;
}

std::string StreamReader::ReadToEnd() { return std::string(std::exchange(Unread(), {})); }

std::string_view& StreamReader::Unread() {
  if (!m_text) m_unread = m_text.emplace(Decode(Text::AsText(m_stream->ReadToEnd()), m_encoding));
  return m_unread;
}

void StreamWriter::Write(std::string_view text) {
  if (m_encoding == Encoding::UTF8) return m_stream->Write(Text::AsBytes(text));

  const int high = HighByte(m_encoding);
  for (char16_t unit : Utf8::ToUtf16(text)) {
    uint8_t bytes[2];
    bytes[high] = static_cast<uint8_t>(unit >> 8);
    bytes[1 - high] = static_cast<uint8_t>(unit);
    m_stream->Write(bytes);
  }
}

void StreamWriter::WriteLine(std::string_view text) {
  Write(text);
  Write("\n");
}
