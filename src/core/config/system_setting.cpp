#include "core/config/system_setting.h"

#include <mutex>

#include "core/config/global_config.h"
#include "core/platform/sdk_manager.h"
#include "engine/platform/device.h"

namespace {

std::mutex s_pathLock;
std::string s_DataPath;
std::string s_AppPath;
bool s_IsMemoryWarning = false;

}  // namespace

std::string SystemSetting::DataPath() {
  std::lock_guard lock(s_pathLock);
  return s_DataPath;
}

void SystemSetting::set_DataPath(const std::string& path) {
  std::lock_guard lock(s_pathLock);
  s_DataPath = path;
}

std::string SystemSetting::AppPath() {
  std::lock_guard lock(s_pathLock);
  return s_AppPath;
}

void SystemSetting::set_AppPath(const std::string& path) {
  std::lock_guard lock(s_pathLock);
  s_AppPath = path;
}

bool SystemSetting::IsMemoryWarning() { return s_IsMemoryWarning; }
void SystemSetting::set_IsMemoryWarning(bool warning) { s_IsMemoryWarning = warning; }

int64_t SystemSetting::AvailableMemory() { return SdkManager::Instance().GetAvailableMemory(); }
int64_t SystemSetting::SystemMemory() { return SdkManager::Instance().GetTotalMemory(); }
bool SystemSetting::IsWifi() { return Engine::Device::reachability() == Engine::Reachability::LocalArea; }

bool SystemSetting::IsAndroid() { return true; }
bool SystemSetting::IsIOS() { return false; }
bool SystemSetting::IsVantorEditor() { return false; }

bool SystemSetting::IsInternal() { return false; }

bool SystemSetting::IsInternet() {
#ifdef WAYFARER_DEVELOPMENT
  if (GlobalConfig::IsSwitchedOn("LooseScripts")) return false;
#endif
  return true;
}
