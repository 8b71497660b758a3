/*
 * Downloads the entry package, checks it and starts the entry script, all through callbacks.
 * `Start` reads the settings into members that later tries use as well, so it must come before
 * `DownloadGameEntry`. A try then runs through `OnParser`, which leaves its verdict in `isError`,
 * to `Downloaded`, which reads it, or it ends in `DownloadedError`. From there the player's
 * `Retry` begins a new try with the same settings.
 */
#include "app/game_entry_lua_e.h"

#include <random>

#include "core/config/global_config.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/scene/time.h"
#include "resource/download/download_batch.h"
#include "resource/download/download_manager.h"
#include "resource/package/asyn_uncompress.h"
#include "script/core_script.h"
#include "script/script_interface.h"

namespace GameEntry::Boot {

namespace {

// The first five damaged packages are fetched again silently; the sixth brings up the box.
constexpr int kFailedChecksBeforeBox = 6;
constexpr int kDefaultMaxPackageSize = 64 << 20;
// In seconds.
constexpr int kDefaultStallTimeOut = 3;
constexpr int kDefaultRequestTimeOutAtBoot = 8;
constexpr int kRequestTimeOutAfterBoot = 20;

/// The query differs each time, so that no cache answers.
std::string PackageAddress() {
  std::random_device random;
  return fmt::format("{}LuaE.bytes.md5?v={:.9f}", GlobalConfig::GetValue("APK_CONFIG_URL"),
                     std::uniform_real_distribution<double>()(random));
}

}  // namespace

void GameEntryLuaE::Start() {
  m_maxPackageSize = GlobalConfig::GetInt("ENTRY_PACKAGE_MAX_SIZE", kDefaultMaxPackageSize);
  m_stallTimeOut = GlobalConfig::GetInt("ENTRY_PACKAGE_STALL_TIMER_OUT", kDefaultStallTimeOut);
  const int requestTimeOut = GlobalConfig::GetInt("ENTRY_PACKAGE_TIMER_OUT", kDefaultRequestTimeOutAtBoot);
  // The limit is set on the shared download manager and stays until `Downloaded` raises it to 20
  // seconds.
  Download::DownloadManager::Instance().set_TimeOunt(requestTimeOut);
  DownloadGameEntry();
}

void GameEntryLuaE::DownloadGameEntry() {
  startTime = Engine::Time::realtimeSinceStartup();
  if (Engine::Device::reachability() == Engine::Reachability::None) return DownloadedError("there is no network");

  isError = true;  // until a package has passed
  const auto batch = DownloadModel::DownloadBatch::Instance().Clear();
  // Drawn once and kept: the address is also the key for `GetBatchData`, and a second call would
  // give another random query.
  const std::string address = PackageAddress();
  batch->AddDownloadURL(address, /*needBuffer=*/true, /*isURL=*/true, /*alwaysRetry=*/false);
  batch->GetBatchData(address)->maxSize = m_maxPackageSize;
  batch->OnSuccess({this, &GameEntryLuaE::Downloaded})->OnError({this, &GameEntryLuaE::DownloadedError});
  batch->Start({this, &GameEntryLuaE::OnParser}, static_cast<float>(m_stallTimeOut));
}

void GameEntryLuaE::OnParser(const std::string&, const Ref<Memory::MemoryBuffer>& buffer, const Any&) {
  Ref<Memory::MemoryBuffer> payload;
  // Returning early leaves `isError` true; an unpacking that yields nothing sets it to true as
  // well.
  if (!CoreScript::MD5Verify(buffer, payload)) return;
  isError = !Base::AsynUncompressLua::Instance().ParserByMemory(payload).empty();
}

void GameEntryLuaE::Downloaded() {
  // Only damaged packages count here; a failed request goes straight to `DownloadedError` and
  // leaves `errCount` alone.
  if (isError) return ++errCount < kFailedChecksBeforeBox ? DownloadGameEntry() : DownloadedError("it is damaged");

  // Covers the last try only, since each one sets `startTime` anew.
  Engine::Log::Info(fmt::format("请求LuaE耗时: {:.3f}s", Engine::Time::realtimeSinceStartup() - startTime));
  Download::DownloadManager::Instance().set_TimeOunt(kRequestTimeOutAfterBoot);
  ScriptInterface::Instance().RunGameEntry();
}

void GameEntryLuaE::DownloadedError(const std::string& strErrorInfo) {
  // The player sees one text for every cause; whoever runs the server needs to know which.
  Engine::Log::Warning("The entry package cannot be had: " + strErrorInfo);
  ShowBox.TryInvoke("连接网络超时！！！", {"重试", {this, &GameEntryLuaE::Retry}},
                    {"退出", {this, &GameEntryLuaE::Quit}});
}

void GameEntryLuaE::Retry() { DownloadGameEntry(); }

void GameEntryLuaE::Quit() { Engine::Application::Quit(); }

}  // namespace GameEntry::Boot
