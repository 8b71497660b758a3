#include "script/development/hot_fix.h"

#ifdef WAYFARER_DEVELOPMENT

#include <filesystem>

#include "core/io/disk.h"
#include "core/log/log_system.h"
#include "engine/platform/application.h"
#include "script/lua_manager.h"

std::string LuaFileChange::GetPath() {
  return std::filesystem::path(Engine::Application::appFilesPath()).parent_path().parent_path() / "Data/Lua";
}

bool HotFixLuaOnGUI::LuaDoFile(const std::string& path) {
  const std::string source = Disk::ReadText(path);
  if (source.empty()) {
    LogSystem::LogError("Load {0} file is empty.", path);
    return false;
  }
  LuaManager::Instance().DoString(source);
  return true;
}

#endif
