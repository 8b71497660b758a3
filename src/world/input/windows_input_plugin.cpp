/*
 * Answers key and mouse queries in desktop virtual-key codes on top of the engine's own input. The
 * table of key runs serves both ways: `GetKeyState` goes from a virtual key to the engine's key,
 * and the map built by `InstallHook` goes back. `HookFrameUpdate` must run once a frame, since
 * presses and releases are the differences between its two snapshots.
 */
#include "world/input/windows_input_plugin.h"

#include <numeric>

#include "engine/input/input.h"
#include "engine/platform/application.h"

using Engine::KeyCode;

namespace InputSystem {

namespace {

constexpr int kDownBit = 0x8000;
constexpr int kLastVirtualKey = 254;

/// Keys that follow each other in both numberings.
struct KeyRun {
  KeyCode first;
  int firstVirtual;
  int count = 1;
};

// clang-format off
constexpr KeyRun kKeyRuns[] = {
    {KeyCode::Backspace, 8, 2}, {KeyCode::Return, 13},     {KeyCode::Pause, 19},        {KeyCode::Escape, 27},
    {KeyCode::Space, 32},       {KeyCode::Alpha0, 48, 10}, {KeyCode::A, 65, 26},        {KeyCode::Delete, 46},
    {KeyCode::UpArrow, 38},     {KeyCode::DownArrow, 40},  {KeyCode::RightArrow, 39},   {KeyCode::LeftArrow, 37},
    {KeyCode::Insert, 45},      {KeyCode::Home, 36},       {KeyCode::End, 35},          {KeyCode::PageUp, 33, 2},
    {KeyCode::F1, 112, 12},     {KeyCode::LeftShift, 160}, {KeyCode::LeftControl, 162}};
// clang-format on

bool IsDown(int state) { return state & kDownBit; }

}  // namespace

// Virtual key 66 falls in the run of 26 that starts at 65, so the engine is asked for `KeyCode::A`
// + 1.
int InputWindowsHook::GetKeyState(int nVirtKey) {
  for (const KeyRun& run : kKeyRuns) {
    if (nVirtKey < run.firstVirtual || nVirtKey >= run.firstVirtual + run.count) continue;
    const auto key = static_cast<KeyCode>(static_cast<int>(run.first) + nVirtKey - run.firstVirtual);
    return Engine::Input::GetKey(key) ? kDownBit : 0;
  }
  return 0;
}

// Both snapshots start empty, so a key that is already held counts as pressed after the first
// update.
void InputWindowsHook::InstallHook() {
  m_PreKeyState = m_NowKeyState = {};
  VantorKeyCodeMappedVirtyKey();
}

// The old snapshot must be saved before the polling overwrites it, or no key would ever seem to
// change.
void InputWindowsHook::HookFrameUpdate() {
  m_PreKeyState = m_NowKeyState;
  for (int key = 0; key < KEY_MAX_LENGTH; ++key) m_NowKeyState[key] = GetKeyState(key);
}

bool InputWindowsHook::HookGetKeyDown(int iKeyCode) const {
  const int key = VirtualKeyOf(iKeyCode);
  return IsDown(m_NowKeyState[key]) && !IsDown(m_PreKeyState[key]);
}

bool InputWindowsHook::HookGetKeyUp(int iKeyCode) const {
  const int key = VirtualKeyOf(iKeyCode);
  return !IsDown(m_NowKeyState[key]) && IsDown(m_PreKeyState[key]);
}

// Asks the engine now, not the snapshot, so it can differ from the two above until the next
// update.
bool InputWindowsHook::HookGetKey(int iKeyCode) const { return IsDown(GetKeyState(VirtualKeyOf(iKeyCode))); }

// Starts from the identity, then overwrites the codes that the runs cover.
void InputWindowsHook::VantorKeyCodeMappedVirtyKey() {
  Table& map = m_VantorKeyCodeToVirtyKey;
  std::iota(map.begin(), map.end(), 0);
  for (const KeyRun& run : kKeyRuns) {
    const auto first = map.begin() + static_cast<int>(run.first);
    std::iota(first, first + run.count, run.firstVirtual);
  }
}

// The result is always a valid index into the snapshots. Index 0 lies in no run, so it stays up.
int InputWindowsHook::VirtualKeyOf(int iKeyCode) const {
  if (iKeyCode < 0 || iKeyCode >= KEY_MAX_LENGTH) return 0;
  const int key = m_VantorKeyCodeToVirtyKey[iKeyCode];
  return key <= kLastVirtualKey ? key : 0;
}

WindowsInputPlugin::WindowsInputPlugin() { m_hook.InstallHook(); }

// Y is subtracted the other way round because the stored points count downward: from 100 to 90
// gives +10.
Vector3 WindowsInputPlugin::GetMouseMoveDelta() {
  const stPoint now = GetCursorPos();
  const stPoint last = std::exchange(m_vLastCursorPostion, now);
  return Vector3(now.ix - last.ix, last.iy - now.iy, 0.f);
}

// Flips the engine's y, which counts from the bottom: at a height of 1080, 0 becomes 1079.
WindowsInputPlugin::stPoint WindowsInputPlugin::GetCursorPos() {
  const Vector3 mouse = Engine::Input::mousePosition();
  return {Engine::Math::FloorToInt(mouse.x), Engine::Screen::height() - 1 - Engine::Math::FloorToInt(mouse.y)};
}

}  // namespace InputSystem
