/*
 * Splits the words of the command line at "$" into a map of decoded keys and values, and keeps the
 * accepted words undecoded in one joined string.
 */
#include "core/config/command_manager.h"

#include "base/text/text.h"
#include "engine/platform/application.h"

void CommandManager::Init() {
  const std::vector<std::string>& arguments = Engine::Application::arguments();
  if (arguments.empty()) return;
  m_strCommand.clear();
  for (const std::string& argument : arguments) {
    const std::vector<std::string> parts = Text::Split(argument, '$');
    if (parts.size() != 2) continue;
    SetValue(parts[0], parts[1]);
    m_strCommand += argument + '#';
  }
  m_bHaveCommand = GetValue("login") == "true";
}

void CommandManager::SetValue(const std::string& key, const std::string& value) {
  m_dic[URL_DECODE(key)] = URL_DECODE(value);
}

std::string CommandManager::GetValue(const std::string& key) const {
  const auto found = m_dic.find(key);
  return key.empty() || found == m_dic.end() ? std::string() : found->second;
}

bool CommandManager::HaveCommand() const { return m_bHaveCommand; }

std::string CommandManager::GetCommaond() const { return m_strCommand; }

std::string CommandManager::URL_DECODE(std::string_view text) {
  std::string decoded;
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie within the text: "%41" passes at `i` 0, as 2 < 3, while "%4" is kept as
    // it stands.
    const auto escaped = text[i] == '%' && i + 2 < text.size() ? Text::FromHex(text.substr(i + 1, 2)) : std::nullopt;
    if (escaped) {
      decoded += Text::AsText(*escaped);
      // Skips the two digits, and the loop steps past the "%". A decoded byte is not looked at
      // again, so "%2B" gives "+", not a blank.
      i += 2;
    } else {
      decoded += text[i] == '+' ? ' ' : text[i];
    }
  }
  return decoded;
}
