#pragma once

#include <array>
#include <utility>

#include "world/input/input_plugin.h"

namespace InputSystem {

/// Keys by their desktop virtual-key codes. It tells presses and releases from two snapshots, a frame apart.
class NATIVE InputWindowsHook {
 public:
  static constexpr int KEY_MAX_LENGTH = 512;

  /// Bit 15 is set while the key is down.
  static int GetKeyState(int nVirtKey);

  void InstallHook();
  void HookFrameUpdate();
  /// These take the engine's key codes. One without a virtual key is never down.
  bool HookGetKeyDown(int iKeyCode) const;
  bool HookGetKeyUp(int iKeyCode) const;
  bool HookGetKey(int iKeyCode) const;

 private:
  using Table = std::array<int, KEY_MAX_LENGTH>;

  void VantorKeyCodeMappedVirtyKey();
  /// 0, which is no key, when there is none.
  int VirtualKeyOf(int iKeyCode) const;

  Table m_PreKeyState{};
  Table m_NowKeyState{};
  Table m_VantorKeyCodeToVirtyKey{};
};

/// The plug-in for desktops. Nothing installs it by default.
class WindowsInputPlugin final : public InputPlugin {
 public:
  WindowsInputPlugin();

  /// Each movement is read once.
  float GetMouseWheelDelta() override { return std::exchange(m_fMouseWheelDelta, 0.f); }
  void SetMouseWheelDelta(float delta) { m_fMouseWheelDelta = delta; }
  void LateUpdate() override { m_hook.HookFrameUpdate(); }
  bool GetKey(int iKeyCode) override { return m_hook.HookGetKey(iKeyCode); }
  bool GetKeyUp(int iKeyCode) override { return m_hook.HookGetKeyUp(iKeyCode); }
  bool GetKeyDown(int iKeyCode) override { return m_hook.HookGetKeyDown(iKeyCode); }
  /// Upward is positive.
  Vector3 GetMouseMoveDelta() override;
  void Destory() override {}

 private:
  /// Pixels from the top left.
  struct stPoint {
    int ix;
    int iy;
  };

  static stPoint GetCursorPos();

  InputWindowsHook m_hook;
  stPoint m_vLastCursorPostion = GetCursorPos();
  float m_fMouseWheelDelta = 0.f;
};

}  // namespace InputSystem
