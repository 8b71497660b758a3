/*
 * Prepares the device and the data folder, then hands over to the download of the entry package.
 * `OnStart` sets the frame rate and screen size at once and leaves the rest to the routine
 * `RunMobile`. That one awaits its copies one after another, so `ModelDispatch` and
 * `GameEntryLuaE` start only when each copy has been made, skipped or given up.
 */
#include "app/logical_initialize.h"

#include "app/game_entry_lua_e.h"
#include "app/model_dispatch.h"
#include "core/config/system_setting.h"
#include "core/io/disk.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/time.h"
#include "engine/web/web_request.h"
#include "ui/game/giu.h"

using namespace Engine;

namespace {

constexpr int kFrameRate = 30;

// Each path is used twice: `ChangeImg/logo_0.png` is read below `AppPath()` and written below
// `/Data/` in the data folder.
constexpr const char* kLoadingImages[] = {
    "ChangeImg/back_1.png",     "ChangeImg/firstloading.png", "ChangeImg/tploading1.png", "ChangeImg/tploading2.png",
    "ChangeImg/tploading3.png", "ChangeImg/logo_0.png",       "ChangeImg/changjing.png",
};

}  // namespace

std::string LogicalInitialize::IP2Fordel() {
  const std::string& path = Application::appFilesPath();
  // For example, "/data/app/files" gives "/data/app"; a path without a slash comes back whole.
  return path.substr(0, path.rfind('/'));
}

void LogicalInitialize::OnStart() {
  // The flag is static, so it outlasts this component: loading the scene again starts nothing a
  // second time.
  if (std::exchange(m_bIsStart, true)) return;
  InitResolutionMobile();
  StartRoutine(RunMobile());
}

void LogicalInitialize::InitResolutionMobile() {
  Application::set_targetFrameRate(kFrameRate);
  Time::set_timeScale(1.f);
  GIU::InitScreenSize(Screen::width(), Screen::height());
}

Routine LogicalInitialize::RunMobile() {
  SystemSetting::set_AppPath(Application::appFilesPath() + "/");
  Screen::set_keepAwake(true);
  const std::string dataPath = Application::dataPath() + "//";  // scripts compare paths, doubled slash and all

  if (!SystemSetting::IsVantorEditor()) {
    co_await CopyOne(SystemSetting::AppPath() + "AppFiles/GameConfig.txt", ModelDispatch::ConfigFile(dataPath));
    co_await CopyChangeImge(dataPath);
  }

  // Catches only what is thrown while starting, such as a setting that is no number; a download
  // that fails later ends in the message box of `GameEntryLuaE`.
  try {
    ModelDispatch::Instance().Init(dataPath);
    GameEntry::Boot::GameEntryLuaE::Instance().Start();
  } catch (const std::exception& error) {
    Log::Write(LogType::Error, fmt::format("RunMobile {}", error.what()), StackOf(error));
  }
}

Routine LogicalInitialize::CopyChangeImge(std::string dataPath) {
  Log::Info("CopyChangeImge run...");
  const std::string directory = dataPath + "/Data/ChangeImg";
  if (!Disk::DirectoryExists(directory)) {
    Log::Info("CopyChangeImge :CreateDirectory=" + directory);
    Disk::CreateDirectory(directory);
  }
  for (const char* image : kLoadingImages) {
    const std::string destination = dataPath + "/Data/" + image;
    const std::string source = SystemSetting::AppPath() + image;
    Log::Info("strDstFilepath:" + destination);
    Log::Info("szSrcFileName:" + source);
    co_await CopyOne(source, destination);
  }
}

// The paths are passed by value, because the routine is suspended during the request and a
// reference could outlive the caller's string.
Routine LogicalInitialize::CopyOne(std::string internalPath, std::string externalPath) {
  if (Disk::FileExists(externalPath)) co_return;
  try {
    Disk::CreateParentDirectory(externalPath);
  } catch (const IoError& error) {
    Log::Error(error.what());
  }

  // On a phone the read-only files lie inside the application's package, where only a web request reaches them.
  const Ref<WebRequest> request = WebRequest::Get(internalPath);
  co_await request->Send();
  // A failed request writes no file, so the next start of the program tries again.
  if (request->result() == WebResult::Success) {
    Disk::WriteFile(externalPath, request->data());
  } else {
    Log::Error(request->error());
  }
}
