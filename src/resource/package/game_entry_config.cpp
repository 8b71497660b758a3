/*
 * Reads settings from lines of text into a map of strings and converts them when they are asked
 * for. Both Parser overloads end in ParseAll, which feeds the lines through ParserText and
 * ParseLine to SetString. Parsing adds to what is already there, so several files can be read in
 * turn.
 */
#include "resource/package/game_entry_config.h"

#include "base/text/number.h"
#include "base/text/text.h"
#include "core/io/file_system.h"
#include "core/io/memory_stream.h"
#include "core/log/log_system.h"
#include "core/utility/string_utility.h"

namespace GameEntry::Boot {

namespace {

template <class T>
T ValueOrZero(const std::optional<std::string>& text) {
  // A missing key is parsed as "", and what cannot be parsed becomes T(). A stored 0 and a missing
  // key thus look the same; HaveKey tells them apart.
  return Text::TryParse<T>(text.value_or("")).value_or(T());
}

}  // namespace

void GameEntryConfig::Parser(const Ref<Memory::MemoryBuffer>& buffer) { ParseAll(buffer->text()); }

void GameEntryConfig::Parser(const std::string& fileName) {
  std::string text;
  if (FileSystem::Instance().LoadText(fileName, text)) ParseAll(text);
}

void GameEntryConfig::ParseAll(std::string_view text) {
  ParserText(*New<StreamReader>(*New<MemoryStream>(New<ByteArray>(Bytes(text.begin(), text.end())))));
}

void GameEntryConfig::ParserText(StreamReader& reader) {
  while (const std::optional<std::string> line = reader.ReadLine()) {
    try {
      ParseLine(*line);
    } catch (const Error& error) {
      LogSystem::LogError(error.what());
    }
  }
}

void GameEntryConfig::ParseLine(const std::string& lineText) {
  const int end = static_cast<int>(lineText.size());
  // An empty line counts as blank too, since both sides are 0. ParserText logs each such line as
  // an error and goes on.
  if (StringUtility::SkipSpaceChar(lineText, 0, end) == end) throw FormatError("A line of the settings is blank.");
  int valueStart = 0;
  const std::string key = StringUtility::Substring(lineText, 0, end, '=', valueStart);
  const std::string value = StringUtility::Substring(lineText, valueStart, end);
  // For "speed = 5" this stores "5" under "speed". A line "speed =" stores nothing, so an earlier
  // value of speed stays.
  if (!value.empty()) SetString(key, value);
}

std::optional<std::string> GameEntryConfig::GetString(const std::string& key) const {
  // SetString refuses an empty key, so this answer does not come from the map, and HaveKey("") is
  // false.
  if (key.empty()) return "";
  const auto found = m_ConfigEntrys.find(key);
  return found == m_ConfigEntrys.end() ? std::nullopt : std::optional(found->second);
}

int GameEntryConfig::GetInt(const std::string& key) const { return ValueOrZero<int>(GetString(key)); }

bool GameEntryConfig::GetBool(const std::string& key) const { return ValueOrZero<bool>(GetString(key)); }

float GameEntryConfig::GetFloat(const std::string& key) const { return ValueOrZero<float>(GetString(key)); }

bool GameEntryConfig::HaveKey(const std::string& key) const { return m_ConfigEntrys.contains(key); }

void GameEntryConfig::SetString(const std::string& key, const std::string& strValue) {
  if (!key.empty()) m_ConfigEntrys[key] = strValue;
}

}  // namespace GameEntry::Boot
