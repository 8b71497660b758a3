/*
 * Answers for the root paths, the memory flag and the platform from static functions over
 * file-level state. The `s_` functions forward to the plain ones, so both names reach the same
 * values. Memory and network are asked for anew on each call, while the platform answers are
 * fixed.
 */
#include "core/config/system_setting.h"

#include <mutex>

#include "core/config/global_config.h"
#include "core/platform/sdk_manager.h"
#include "engine/platform/device.h"

namespace {

// Guards both paths: assigning a string while another thread reads it is undefined behaviour.
std::mutex s_pathLock;
std::string s_dataPath;
std::string s_appPath;
bool s_memoryWarning = false;

}  // namespace

std::string SystemSetting::DataPath() {
  std::lock_guard lock(s_pathLock);
  // The copy is made before the guard lets go, so a later change of the path does not touch what
  // the caller holds.
  return s_dataPath;
}

void SystemSetting::set_DataPath(const std::string& path) {
  std::lock_guard lock(s_pathLock);
  s_dataPath = path;
}

std::string SystemSetting::AppPath() {
  std::lock_guard lock(s_pathLock);
  return s_appPath;
}

void SystemSetting::set_AppPath(const std::string& path) {
  std::lock_guard lock(s_pathLock);
  s_appPath = path;
}

bool SystemSetting::IsMemoryWarning() { return s_memoryWarning; }
void SystemSetting::set_IsMemoryWarning(bool warning) { s_memoryWarning = warning; }

std::string SystemSetting::s_DataPath() { return DataPath(); }
void SystemSetting::set_s_DataPath(const std::string& path) { set_DataPath(path); }
std::string SystemSetting::s_AppPath() { return AppPath(); }
void SystemSetting::set_s_AppPath(const std::string& path) { set_AppPath(path); }
bool SystemSetting::s_IsMemoryWarning() { return IsMemoryWarning(); }
void SystemSetting::set_s_IsMemoryWarning(bool warning) { set_IsMemoryWarning(warning); }

int64_t SystemSetting::AvailableMemory() { return SdkManager::Instance().GetAvailableMemory(); }
int64_t SystemSetting::SystemMemory() { return SdkManager::Instance().GetTotalMemory(); }
bool SystemSetting::IsWifi() { return Engine::Device::reachability() == Engine::Reachability::LocalArea; }

bool SystemSetting::IsAndroid() { return true; }
bool SystemSetting::IsIOS() { return false; }
bool SystemSetting::IsVantorEditor() { return false; }

bool SystemSetting::IsInternal() { return false; }

// A development build looks the setting up on each call, so the answer is true until the setting
// is stored, and a value that is no whole number throws `FormatError`.
bool SystemSetting::IsInternet() {
#ifdef WAYFARER_DEVELOPMENT
  if (GlobalConfig::IsSwitchedOn("LooseScripts")) return false;
#endif
  return true;
}
