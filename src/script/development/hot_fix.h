#pragma once

#ifdef WAYFARER_DEVELOPMENT

#include <set>

#include "engine/scene/component.h"

/// Settings for reloading changed scripts. The client does not reload by itself: a developer joins a `DirectoryWatcher`
/// to `HotFixLuaOnGUI::LuaDoFile` by hand, so the three operations at the end do nothing.
class NATIVE LuaFileChange {
 public:
  LuaFileChange() = delete;

  /// The statement that has the scripts take a changed module in.
  static constexpr std::string_view HOT_FIX_STR = R"(HU.UpdateCode("{0}"))";
  static inline std::string LUA_MAIN_PATH;
  static inline std::set<std::string> _changedFiles;

  /// "Data/Lua" beside the project that holds the read-only files.
  static std::string GetPath();

  static void CreateLuaFileWatcher() {}
  static void LuaFileOnChanged(const std::string& /*fullPath*/) {}
  static void Reload() {}
};

/// Runs a script file in the live state.
class HotFixLuaOnGUI final : public Engine::Component {
 public:
  /// False, with a logged error, for an empty file. Throws for a missing one, and for an error in the script.
  bool LuaDoFile(const std::string& path);
  std::string GetPath() const { return {}; }

  /// The preference keys for the files that were run last.
  STORED std::string last1DoFile = "Last1DoFile";
  STORED std::string last2DoFile = "Last2DoFile";
  STORED std::string last3DoFile = "Last3DoFile";
  STORED std::string last4DoFile = "Last4DoFile";
  STORED bool bShow = false;
  STORED bool DevIsHotFixLua = false;
};

#endif
