#include "world/input/scene_evt_input.h"

#include "engine/controls/events/event_system.h"
#include "engine/input/input.h"
#include "world/input/input_manager.h"

using Engine::Input;
using Engine::UiEvent;
using InputSystem::InputEventManager;
using InputSystem::InputEventType;
using enum InputEventType;

namespace {

constexpr int kMouse = -1;

int PointerOf(InputEventType type, int iTouch) {
  if (type >= LeftMouseDown || Input::touchCount() == 0) return kMouse;
  const Engine::Touch touch = Input::GetTouch(iTouch);
  return touch.source == Engine::TouchSource::Finger ? touch.fingerId : kMouse;
}

}  // namespace

void SceneEvtInput::Init() {
  m_Touch_Focus.clear();
  InputSystem::InputManager::Instance().Event()->AddInputEvent({this, &SceneEvtInput::OnEvent}, true);
}

int SceneEvtInput::OnEvent(InputEventType type, int iTouch) {
  bool& beganOnUi = m_Touch_Focus[PointerOf(type, iTouch)];
  if (type == TouchDown || type == LeftMouseDown || type == RightMouseDown) beganOnUi = IsEventOverUi(type, iTouch);
  const bool UIFocus = beganOnUi;
  if (type == TouchUp || type == LeftMouseUp || type == RightMouseUp) beganOnUi = false;
  return UIFocus ? InputEventManager::kStop : InputEventManager::kPassOn;
}

bool SceneEvtInput::IsPointerOverGameObject(int iTouch) const { return IsEventOverUi(TouchDown, iTouch); }

bool SceneEvtInput::IsEventOverUi(InputEventType type, int iTouch) const {
  const auto events = Engine::EventSystem::current();
  return events && events->IsPointerOverUi(PointerOf(type, iTouch));
}

bool SceneEvtComp::Handles(UiEvent kind) const {
  return kind == UiEvent::PointerClick || kind == UiEvent::PointerDown || kind == UiEvent::PointerUp;
}
