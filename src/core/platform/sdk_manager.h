#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

class SdkBackend;

/// The bridge between the scripts and the platform's SDK. It outlives scenes, so others also run their routines on it.
/// With "IsLocal" set to "1" it makes no SDK call at all.
class SdkManager final : public Engine::Component {
 public:
  /// The text is always absent.
  using UpdateHook = Delegate<void(const std::optional<std::string>&)>;

  SdkManager();
  PROPERTY static SdkManager& Instance();

  /// Replaces the desktop backend.
  NATIVE void SetBackend(const Ref<SdkBackend>& backend);

  /// The SDK's errors reach the caller.
  void LuaCallSDkFunc(const std::string& method, const std::string& argument);
  std::string LuaCallStringBySdk(const std::string& method, const std::string& argument);
  /// Where the platform's replies come in. One that nobody listens for is dropped.
  void SdkCallVantorBack(const std::string& reply);

  // Each of these has room for one callback.
  void OnSdkMessage(const Delegate<void(const std::string&)>& callback) { onSdkToLuaMessage = callback; }
  /// For `Destroy`.
  void OnAppDestroy(const Action& callback) { onDestroy = callback; }
  /// For the back key.
  void OnAppQuit(const Action& callback) { onApplicationQuit = callback; }
  /// For every frame.
  void ResgisterUpdate(const UpdateHook& hook) { m_onUpdate = hook; }
  void RemoveUpdate() { m_onUpdate = nullptr; }

  /// Ends the SDK session: calls and forgets the destroy callback, and forgets the reply callback. The component stays.
  void Destroy();

  /// The SDK's figure divided by 1024; 2000 when it has none, but 2048000 in local mode.
  int64_t GetAvailableMemory();
  /// The SDK's figure as it is; otherwise 2048000.
  int64_t GetTotalMemory();
  /// The free-memory figure of the last query, before it was divided.
  NATIVE int64_t availableMemory() const { return m_availableMemory; }

 private:
  static bool IsLocal();
  int64_t QueryMemory(const std::string& key, std::string_view warning);
  void OnUpdate() override;
  void HandleQuitKey();

  Ref<SdkBackend> m_backend;
  UpdateHook m_onUpdate;
  Action onDestroy;
  Delegate<void(const std::string&)> onSdkToLuaMessage;
  Action onApplicationQuit;
  int64_t m_availableMemory = 0;
};
