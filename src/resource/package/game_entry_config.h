#pragma once

#include <string>
#include <unordered_map>

#include "core/core_singleton.h"
#include "core/memory/memory_buffer.h"

class StreamReader;

namespace GameEntry::Boot {

/// Settings that the scripts read from lines of "key = value". A later line replaces an earlier one.
class GameEntryConfig final : public CoreSingleton<GameEntryConfig> {
 public:
  void Parser(const Ref<Memory::MemoryBuffer>& buffer);
  /// From a data file; a missing one adds nothing.
  void Parser(const std::string& fileName);
  /// A bad line is logged and passed over.
  void ParserText(StreamReader& reader);
  /// Throws for a blank line. Blanks and double quotes around key and value are dropped.
  void ParseLine(const std::string& lineText);

  /// Nothing for a missing key, and "" for an empty one.
  std::optional<std::string> GetString(const std::string& key) const;
  /// These three give 0 or false for anything that they cannot read.
  int GetInt(const std::string& key) const;
  bool GetBool(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  bool HaveKey(const std::string& key) const;
  void SetString(const std::string& key, const std::string& strValue);

 private:
  friend CoreSingleton;
  GameEntryConfig() = default;

  void ParseAll(std::string_view text);

  std::unordered_map<std::string, std::string> m_ConfigEntrys;
};

}  // namespace GameEntry::Boot
