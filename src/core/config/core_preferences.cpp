/*
 * Keeps the preferences as text pairs in memory and writes them as `key=value` lines. `Instance`
 * finds or makes the hosted component and loads the file when no entries are there yet. The typed
 * setters end in `SetString`, which refuses what would not survive a reload, and the typed getters
 * parse what `GetString` finds. Changes reach the file with the next `Save`.
 */
#include "core/config/core_preferences.h"

#include "base/dictionary.h"
#include "base/text/number.h"
#include "base/text/text.h"
#include "core/core_global.h"
#include "core/io/file_system.h"
#include "core/log/log_system.h"
#include "engine/platform/application.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

Weak<CorePreferences> s_Instance;

}  // namespace

CorePreferences& CorePreferences::Instance() {
  CorePreferences& preferences = CoreGlobal::HostedInstance(s_Instance);
  // A first load that throws leaves the table unset, so the next call tries again.
  if (!preferences.m_ConfigEntrys) preferences.Init();
  return preferences;
}

void CorePreferences::Init() {
  std::string text;
  const std::string name(c_strConfigName);
  // Going on with no entries would wipe the file at the next save.
  if (!FileSystem::Instance().LoadText(name, text) && FileSystem::Instance().Exists(name))
    throw IoError("{} is in use", name);
  m_ConfigEntrys = New<Dictionary<std::string, std::string>>();
  for (const std::string& line : Text::Split(text, kLineEnd)) {
    const size_t equals = line.find('=');
    // The first "=" divides the line: `a=b=c` gives the key `a` and the value `b=c`. That is why a
    // value may hold "=" and a key may not. A line without one is dropped.
    if (equals != line.npos) SetString(line.substr(0, equals), line.substr(equals + 1));
  }
}

void CorePreferences::Save() {
  if (!m_ConfigEntrys) return;
  std::string text;
  for (const auto& [key, value] : m_ConfigEntrys->items()) text += fmt::format("{}={}{}", key, value, kLineEnd);
  FileSystem::Instance().WriteText(std::string(c_strConfigName), text);
}

void CorePreferences::SetString(const std::string& key, const std::string& value) {
  if (key.empty()) return;
  // The test is for the pair CR LF, so a lone CR or LF is accepted.
  if (Text::Contains(key, "=") || Text::Contains(key, kLineEnd) || Text::Contains(value, kLineEnd)) {
    return LogSystem::LogError("The preference \"{}\" cannot be stored: no key may hold \"=\", and nothing CR LF.",
                               key);
  }
  m_ConfigEntrys->items().insert_or_assign(key, value);
}

void CorePreferences::SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }

void CorePreferences::SetFloat(const std::string& key, float value) { SetString(key, Text::FromFloat(value)); }

std::string CorePreferences::GetString(const std::string& key) const {
  const auto found = m_ConfigEntrys->items().find(key);
  return found == m_ConfigEntrys->items().end() ? std::string() : found->second;
}

int CorePreferences::GetInt(const std::string& key) const { return Text::TryParse<int>(GetString(key)).value_or(0); }

float CorePreferences::GetFloat(const std::string& key) const {
  return Text::TryParse<float>(GetString(key)).value_or(0.f);
}

void CorePreferences::OnPause(bool paused) {
  if (paused) Save();
}

// The action looks the component up when it runs and does not capture `this`, so it does not count
// on this one still being there.
void CorePreferences::OnQuit() {
  // Scripts may still set values in their own quit hooks.
  Engine::Application::AfterQuitHooks([] { Instance().Save(); });
}
