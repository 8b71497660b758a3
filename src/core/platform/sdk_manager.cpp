/*
 * Passes script calls to a replaceable backend and brings its replies back through one callback.
 * Calls go out at once, while replies are collected in OnUpdate and handed on one by one. Both
 * memory queries end in QueryMemory, which puts a fixed figure in place of a failed answer.
 */
#include "core/platform/sdk_manager.h"

#include "base/text/number.h"
#include "core/config/global_config.h"
#include "core/core_global.h"
#include "core/log/log_system.h"
#include "core/platform/desktop_sdk.h"
#include "engine/input/input.h"

namespace {

constexpr int64_t kAssumedMemory = 2048000;

Weak<SdkManager> s_Instance;

}  // namespace

SdkManager::SdkManager() : m_backend(New<DesktopSdk>()) {}

SdkManager& SdkManager::Instance() { return CoreGlobal::HostedInstance(s_Instance); }

void SdkManager::SetBackend(const Ref<SdkBackend>& backend) { m_backend = backend; }

void SdkManager::LuaCallSDkFunc(const std::string& method, const std::string& argument) {
  if (!IsLocal()) m_backend->CallMethod(method, argument);
}

std::string SdkManager::LuaCallStringBySdk(const std::string& method, const std::string& argument) {
  return IsLocal() ? std::string() : m_backend->CallString(method, argument);
}

void SdkManager::SdkCallVantorBack(const std::string& reply) { onSdkToLuaMessage.TryInvoke(reply); }

void SdkManager::Destroy() {
  // The field is emptied before the callback runs, so a callback that calls Destroy again is not
  // invoked twice.
  std::exchange(onDestroy, nullptr).TryInvoke();
  m_backend->Destroy();
  onSdkToLuaMessage = nullptr;
}

int64_t SdkManager::GetAvailableMemory() {
  // Returns before the field is written, so availableMemory() keeps its earlier figure, or 0 if
  // there was none.
  if (IsLocal()) return kAssumedMemory;
  m_availableMemory = QueryMemory("mobileCanUseMemory", "获取安卓当前可用内存失败 ");
  return m_availableMemory / 1024;
}

int64_t SdkManager::GetTotalMemory() {
  return IsLocal() ? kAssumedMemory : QueryMemory("mobileTotalMemory", "获取安卓总内存失败 ");
}

bool SdkManager::IsLocal() { return GlobalConfig::GetValue("IsLocal") == "1"; }

int64_t SdkManager::QueryMemory(const std::string& key, std::string_view warning) {
  try {
    // A call that throws and a reply that cannot be parsed end in the same catch.
    return Text::Parse<int64_t>(LuaCallStringBySdk("GetPhoneInfo", key));
  } catch (const std::exception& error) {
    LogSystem::LogWarning("{}{}", warning, error.what());
    return kAssumedMemory;
  }
}

void SdkManager::OnUpdate() {
  // The replies are taken once, before the first callback, so those that a callback brings about
  // wait for a later update.
  for (const std::string& reply : m_backend->TakeReplies()) Engine::Guarded([&] { SdkCallVantorBack(reply); });
  Engine::Guarded([this] { HandleQuitKey(); });
  m_onUpdate.TryInvoke(std::nullopt);
}

void SdkManager::HandleQuitKey() {
  if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) onApplicationQuit.TryInvoke();  // a phone's back key
}
