#pragma once

#include <mutex>
#include <unordered_map>

#include "core/core_singleton.h"
#include "script/bridge/lua_env.h"

/// Owns the game's one Lua state, and serves it the scripts and schema files of the downloaded packages, each once.
/// In a development build with `SystemSetting::IsInternet` off, they come from loose files in the data directory.
/// Main thread only, but for `LoadBuffer`.
class NATIVE LuaManager final : public CoreSingleton<LuaManager> {
 public:
  using PbLoader = LuaEnv::Loader;

  static constexpr std::string_view c_RootPath = "Lua/";
  static constexpr std::string_view c_FRootPath = "LuaF/";   ///< require "^name"
  static constexpr std::string_view c_ERootPath = "LuaE/";   ///< require "~name"
  static constexpr std::string_view c_TRootPath = "Table/";  ///< require "!name"
  static constexpr std::string_view c_TPbPath = "Pb/";

  /// Behind the globals `__ReadBytes` and `__WriteBytes`. The network's packet interface fills them.
  static inline Delegate<std::optional<std::string>()> ReadSerializerBytes;
  static inline Delegate<void(std::string_view bytes)> WriteSerializerBytes;

  /// Opens a new state when the last one was released, so that a client that quit starts again in the same process.
  void Init();

  /// Stores a file by its package path, such as "LuaE/GameEntry.lua", replacing one of that name.
  void LoadBuffer(const std::string& fileName, Bytes buffer);
  /// Does nothing: scripts are still required long after login.
  void ClearBuffer() {}

  /// The file for a require name or a schema name; nothing, with a logged error, when there is none.
  std::optional<Bytes> CustomLoader(const std::string& name);
  std::optional<Bytes> PbCustomLoader(const std::string& name);
  void AddPbLoader(PbLoader loader) { m_pbLoaders.push_back(std::move(loader)); }

  /// Throws `LuaError` for an error in the script.
  void DoString(std::string_view str);
  /// Both are absent from `Release` until `Init`.
  Ref<LuaEnv> luaEnv() const { return luaenv; }
  Ref<LuaTable> Global() const { return luaenv ? luaenv->Global() : nullptr; }

  /// A global function as a callback: empty when the scripts define none, or while the state is released.
  template <class Callback>
  Callback Bind(std::string_view name) const {
    return luaenv ? Global()->Get<Callback>(name) : Callback();
  }

  /// Lets go of the Lua values that workers have dropped.
  void GC();
  void Release();

 private:
  friend CoreSingleton;
  LuaManager();

  void Open();
  void DefineGlobals();
  std::optional<Bytes> LoadPbFromCustomLoaders(const Any& name);
  std::optional<Bytes> TakeStored(const std::string& path);

  // Loose files
  std::optional<Bytes> LoadLooseScript(const std::string& path);
  std::optional<Bytes> LoadLooseSchema(const std::string& path);
  bool IsListed(const std::string& fullPath);
  void TryFindLuaFiles();
  static void FindDirection(const std::string& directory, std::vector<std::string>& files);

  Ref<LuaEnv> luaenv;
  std::vector<PbLoader> m_pbLoaders;
  /// Re-entrant: an error logged under it can reach a script.
  std::recursive_mutex m_dataLock;
  std::unordered_map<std::string, Bytes> m_dic;
  /// Listed once: files that are added later are not served.
  std::optional<std::vector<std::string>> m_ltSaveList;
};
