/*
 * Owns the single input manager and drives the event chain from the registered frame updates. Lost
 * focus or a cleared `isEnable` turns an update into a missed frame instead of a dispatch. Queries
 * go to the plugin when one is set and to the engine otherwise, except for mouse buttons, which
 * the engine answers in either case. `Init` must come before the first `Update`, because it
 * creates the event manager.
 */
#include "world/input/input_manager.h"

#include "core/core_global.h"
#include "engine/input/input.h"

using Engine::Input;
using Engine::KeyCode;

namespace InputSystem {

namespace {

Ref<InputManager>& Current() {
  // The holder is allocated and not deleted, so no destructor releases the manager during static
  // destruction at exit.
  static auto& s_Instance = *new Ref<InputManager>;
  return s_Instance;
}

}  // namespace

InputManager& InputManager::Instance() {
  if (!Current()) Current() = New<InputManager>();
  return *Current();
}

void InputManager::Release() {
  // The slot is emptied first, so an `Instance` call made during `Destory` gets a new manager,
  // while the local reference keeps the old one alive.
  if (const Ref<InputManager> released = std::exchange(Current(), nullptr)) released->Destory();
}

void InputManager::Init() {
  Input::set_multiTouchEnabled(true);
  m_vLastMousePosition = Input::mousePosition();
  m_event = New<InputEventManager>();
  CoreGlobal::RegisterUpdate({this, &InputManager::Update}, "InputManager");
  CoreGlobal::RegisterLateUpdate({this, &InputManager::LateUpdate}, "InputManager");
}

void InputManager::Update() {
  if (isEnable && m_bHasFocus) {
    // The temporary reference keeps the event manager alive if a handler causes `m_event` to be
    // replaced during the dispatch.
    Ref(m_event)->Update();
  } else {
    m_event->Miss();
  }
}

void InputManager::LateUpdate() {
  if (m_plugin) m_plugin->LateUpdate();
}

void InputManager::Destory() {
  if (m_plugin) m_plugin->Destory();
}

void InputManager::SetFocus(bool hasFocus) { m_bHasFocus = hasFocus; }

float InputManager::MouseWheelDelta() {
  if (!m_bHasFocus) return 0.f;
  return m_plugin ? m_plugin->GetMouseWheelDelta() : Input::mouseScrollDelta().y;
}

Vector3 InputManager::GetMouseMoveDelta() {
  if (m_plugin) return m_plugin->GetMouseMoveDelta();
  const Vector3 now = Input::mousePosition();
  // A second call in the same frame returns zero. The plugin's branch leaves the baseline alone,
  // so the first call after a plugin is removed spans all movement since the last engine reading.
  return now - std::exchange(m_vLastMousePosition, now);
}

bool InputManager::GetMouseButtonDown(int button) const { return Input::GetMouseButtonDown(button); }
bool InputManager::GetMouseButtonUp(int button) const { return Input::GetMouseButtonUp(button); }
bool InputManager::GetMouseButton(int button) const { return Input::GetMouseButton(button); }

bool InputManager::GetKeyDown(KeyCode code) const {
  // Focus and typing are tested first, so they silence a plugin's keys as well.
  return m_bHasFocus && !Input::isTyping() &&
         (m_plugin ? m_plugin->GetKeyDown(static_cast<int>(code)) : Input::GetKeyDown(code));
}

bool InputManager::GetKey(KeyCode code) const {
  return m_bHasFocus && !Input::isTyping() &&
         (m_plugin ? m_plugin->GetKey(static_cast<int>(code)) : Input::GetKey(code));
}

bool InputManager::GetKeyUp(KeyCode code) const {
  return m_bHasFocus && !Input::isTyping() &&
         (m_plugin ? m_plugin->GetKeyUp(static_cast<int>(code)) : Input::GetKeyUp(code));
}

}  // namespace InputSystem
