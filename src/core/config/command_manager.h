#pragma once

#include <map>
#include <string>

#include "core/core_singleton.h"

/// The `key$value` words of the command line. Start-up does not read them: whoever wants them calls `Init` first.
class CommandManager final : public CoreSingleton<CommandManager> {
 public:
  /// A word with no "$", or more than one, is ignored.
  void Init();

  /// Decodes both.
  void SetValue(const std::string& key, const std::string& value);
  /// Empty for an empty or missing key.
  std::string GetValue(const std::string& key) const;
  /// Whether the command line says "login$true".
  bool HaveCommand() const;
  /// The accepted words as they were given, each followed by "#".
  std::string GetCommaond() const;

  /// "+" is a blank and "%" with two hexadecimal digits a byte. Any other "%" stands for itself.
  static std::string URL_DECODE(std::string_view text);

 private:
  friend CoreSingleton;
  CommandManager() = default;

  std::map<std::string, std::string> m_dic;
  bool m_bHaveCommand = false;
  std::string m_strCommand;
};
