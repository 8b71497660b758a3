#pragma once

#include <string>

#include "engine/scene/component.h"

template <class K, class V>
class Dictionary;

/// The player's preferences. They are saved when the application pauses or quits, in the order of their first setting.
class CorePreferences final : public Engine::Component {
 public:
  static constexpr std::string_view c_strConfigName = "config/config.txt";

  /// Loads the file on first use.
  PROPERTY static CorePreferences& Instance();

  /// Forgets every entry and loads the file again.
  void Init();
  void Save();

  /// An empty key is ignored. What the file cannot hold is refused with an error: "=" in a key, and CR LF anywhere.
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  /// These give "" or 0 for a missing or malformed entry.
  std::string GetString(const std::string& key) const;
  int GetInt(const std::string& key) const;
  float GetFloat(const std::string& key) const;

 private:
  void OnPause(bool paused) override;
  void OnQuit() override;

  /// Absent until the file was loaded, so that a failed load never leads to an emptied file.
  Ref<Dictionary<std::string, std::string>> m_ConfigEntrys;
};
