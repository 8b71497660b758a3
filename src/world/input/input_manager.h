#pragma once

#include "world/input/input_event_manager.h"
#include "world/input/input_plugin.h"

namespace InputSystem {

/// The way into the player's input: it runs the chain of handlers once a frame, and can switch all of that off.
class InputManager final : public Object {
 public:
  PROPERTY static InputManager& Instance();
  /// The next `Instance` is a new one, which needs `Init` again.
  static void Release();

  void Init();
  void Update();
  void LateUpdate();
  void Destory();
  /// Without focus there are no events, keys or wheel.
  void SetFocus(bool hasFocus);

  /// Absent before `Init`.
  PROPERTY const Ref<InputEventManager>& Event() const { return m_event; }
  PROPERTY const Ref<InputPlugin>& plugin() const { return m_plugin; }
  void set_plugin(const Ref<InputPlugin>& plugin) { m_plugin = plugin; }

  float MouseWheelDelta();
  /// Since the last call.
  Vector3 GetMouseMoveDelta();
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  bool GetMouseButton(int button) const;
  /// False for every key while the keys are typing into a text field (`Engine::Input::isTyping`).
  bool GetKeyDown(Engine::KeyCode code) const;
  bool GetKey(Engine::KeyCode code) const;
  bool GetKeyUp(Engine::KeyCode code) const;

  /// While it is off there are no events, key callbacks, swipes or pinches.
  bool isEnable = true;
  /// Kept for scripts.
  int iMaxTouchCount = 10;

 private:
  Ref<InputEventManager> m_event;
  Ref<InputPlugin> m_plugin;
  Vector3 m_vLastMousePosition;
  bool m_bHasFocus = true;
};

}  // namespace InputSystem
