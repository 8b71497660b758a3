/*
 * Supplies the Lua state with scripts and schemas by name. `LoadBuffer` stores a file's bytes
 * under its package path; the two loaders build such a path from the requested name and move the
 * bytes out, so a second request for one path fails until the file is stored again. With loose
 * files in use, the loaders read the disk instead, and only paths that a single directory scan has
 * found. The recursive lock guards the map and that list. The state itself can be released and
 * opened again while the stored files and schema loaders stay.
 */
#include "script/lua_manager.h"

#include <algorithm>
#include <filesystem>

#include "core/config/system_setting.h"
#include "core/io/disk.h"
#include "core/io/file_system.h"
#include "core/log/log_system.h"

namespace {

/// The scripts' authors follow this module through loading.
bool IsTraced(std::string_view name) { return name.find("APIAfter") != std::string_view::npos; }

bool ServesLooseFiles() {
#ifdef WAYFARER_DEVELOPMENT
  return !SystemSetting::IsInternet();
#else
  return false;  // even when a script patches the setting
#endif
}

/// Dots in a name are not folders.
std::string ScriptPath(std::string_view name) {
  // This has to come first, since `front()` on an empty view is undefined.
  if (name.empty()) throw InvalidArgument("the name of a module cannot be empty");
  const auto path = [](std::string_view root, std::string_view rest) { return fmt::format("{}{}.lua", root, rest); };
  // The prefix picks the root and is cut off: "~GameEntry" becomes "LuaE/GameEntry.lua", and "a.b"
  // becomes "Lua/a.b.lua". The result must equal the name given to `LoadBuffer` exactly.
  switch (name.front()) {
    case '^':
      return path(LuaManager::c_FRootPath, name.substr(1));
    case '~':
      return path(LuaManager::c_ERootPath, name.substr(1));
    case '!':
      return path(LuaManager::c_TRootPath, name.substr(1));
    default:
      return path(LuaManager::c_RootPath, name);
  }
}

/// As Lua reads a text argument: a number counts as its digits, and anything else as none.
std::string TextArgument(const Any& value) {
  std::string text = value.IsNumber() || value.kind() == Any::Kind::Text ? value.ToString() : "";
  if (value.kind() == Any::Kind::Real) {
    // A real with no fraction or exponent left gets ".0": 3.0 prints as "3" and ends as "3.0",
    // while 0.5 and 1e+20 stay as printed.
    text = fmt::format("{:.14g}", value.real());
    if (text.find_first_not_of("-0123456789") == std::string::npos) text += ".0";
  }
  return text;
}

}  // namespace

LuaManager::LuaManager() {
  Open();
  // Added here and not in `Open`, because `m_pbLoaders` outlives the state and each reopening
  // would append the loader again.
  AddPbLoader({this, &LuaManager::PbCustomLoader});
}

void LuaManager::Init() {
  if (!luaenv) Open();
}

void LuaManager::Open() {
  luaenv = New<LuaEnv>();
  // A new state has neither our globals nor our loader, so each opening installs both. `luaenv`
  // must be set by now, as `Global()` goes through it.
  DefineGlobals();
  luaenv->AddLoader({this, &LuaManager::CustomLoader});
}

void LuaManager::DefineGlobals() {
  const Delegate<std::optional<Bytes>(const Any&)> loadSchema{this, &LuaManager::LoadPbFromCustomLoaders};
  // Both lambdas look up the static delegates when a script calls them, so those may be assigned
  // after the state has opened.
  const Delegate<std::optional<std::string>()> read = [] { return ReadSerializerBytes(); };
  const Delegate<void(const Any&)> write = [](const Any& bytes) { WriteSerializerBytes(TextArgument(bytes)); };
  Global()->Set("PbLoadBytes", Any::Of(loadSchema));
  Global()->Set("__ReadBytes", Any::Of(read));
  Global()->Set("__WriteBytes", Any::Of(write));
}

void LuaManager::LoadBuffer(const std::string& fileName, Bytes buffer) {
  std::lock_guard lock(m_dataLock);
  m_dic.insert_or_assign(fileName, std::move(buffer));
  if (IsTraced(fileName))
    LogSystem::LogError("LuaManager.LoadBuffer, Count = {0}, fileName = {1}", m_dic.size(), fileName);
}

std::optional<Bytes> LuaManager::TakeStored(const std::string& path) {
  // Takes the node out of the map, so the bytes are moved and not copied. The caller must hold
  // `m_dataLock`.
  auto entry = m_dic.extract(path);
  return entry ? std::optional(std::move(entry.mapped())) : std::nullopt;
}

std::optional<Bytes> LuaManager::CustomLoader(const std::string& name) {
  std::lock_guard lock(m_dataLock);
  if (IsTraced(name)) LogSystem::LogError("LuaManager.CustomLoader, filePath = " + name);
  const std::string path = ScriptPath(name);
  if (ServesLooseFiles()) return LoadLooseScript(path);
  std::optional<Bytes> script = TakeStored(path);
  if (!script) LogSystem::LogError("Can not find {0} file.", path);
  return script;
}

std::optional<Bytes> LuaManager::PbCustomLoader(const std::string& name) {
  std::lock_guard lock(m_dataLock);
  const std::string path = fmt::format("{0}{1}.pb", c_TPbPath, name);
  if (ServesLooseFiles()) return LoadLooseSchema(path);
  std::optional<Bytes> schema = TakeStored(path);
  if (!schema) LogSystem::LogError("[PbLoad] Can not find {0} in buffer.", path);
  return schema;
}

std::optional<Bytes> LuaManager::LoadPbFromCustomLoaders(const Any& argument) {
  const std::string name = TextArgument(argument);
  if (name.empty()) throw InvalidArgument("PbLoadBytes: filename is null or empty");
  // Loaders are asked in the order they were added. `PbCustomLoader` comes first and logs its own
  // error on a miss, even when a later loader then has the schema.
  for (size_t i = 0; i < m_pbLoaders.size(); ++i) {
    if (std::optional<Bytes> schema = m_pbLoaders[i](name)) return schema;
  }
  Engine::Log::Error(fmt::format("[PbLoad] no such pb file '{0}' in PbLoaders!", name));
  return std::nullopt;
}

void LuaManager::DoString(std::string_view str) {
  if (str.empty()) return;
  if (!luaenv) throw InvalidOperation("the Lua state has been released");
  // The temporary reference keeps the environment alive until the call returns, even if the script
  // leads to `Release`.
  Ref(luaenv)->DoString(str);
}

void LuaManager::GC() {
  if (luaenv) luaenv->Tick();
}

void LuaManager::Release() {
  // The member is emptied before `Dispose` runs, so code reached from there finds no state, and a
  // second `Release` does nothing.
  if (const Ref<LuaEnv> released = std::exchange(luaenv, nullptr)) released->Dispose();
}

std::optional<Bytes> LuaManager::LoadLooseScript(const std::string& path) {
  FileSystem& files = FileSystem::Instance();
  std::string text;
  // The list holds full paths, while the text is loaded by the short one. An empty file counts as
  // missing.
  if (IsListed(files.GetFullPath(path)) && files.LoadText(path, text) && !text.empty())
    return Bytes(text.begin(), text.end());
  LogSystem::LogError("Load {0} file is empty.", path);
  return std::nullopt;
}

std::optional<Bytes> LuaManager::LoadLooseSchema(const std::string& path) {
  const std::string fullPath = FileSystem::Instance().GetFullPath(path);
  if (!IsListed(fullPath)) {
    LogSystem::LogError("[PbLoad] pb file not found in list: {0}", path);
  } else if (!Disk::FileExists(fullPath)) {
    // Reached when the file was there during the scan but has gone since.
    LogSystem::LogError("[PbLoad] pb file not exist: {0}", fullPath);
  } else {
    return Disk::ReadFile(fullPath);
  }
  return std::nullopt;
}

bool LuaManager::IsListed(const std::string& fullPath) {
  TryFindLuaFiles();
  return std::ranges::find(*m_ltSaveList, fullPath) != m_ltSaveList->end();
}

void LuaManager::TryFindLuaFiles() {
  // The optional itself marks the scan as done, so even an empty result is not scanned for again.
  if (m_ltSaveList) return;
  m_ltSaveList.emplace();
  for (const std::string_view root : {c_RootPath, c_FRootPath, c_ERootPath, c_TRootPath, c_TPbPath}) {
    FindDirection(FileSystem::Instance().GetFullPath(std::string(root)), *m_ltSaveList);
  }
}

void LuaManager::FindDirection(const std::string& directory, std::vector<std::string>& files) {
  // With the error code, a root that cannot be opened gives an end iterator and is skipped instead
  // of throwing.
  std::error_code missing;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory, missing)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
}
