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
  if (type == Unheard) {
    m_Touch_Focus.clear();
    return InputEventManager::kPassOn;
  }
  const int pointer = PointerOf(type, iTouch);
  if (type == TouchDown || type == LeftMouseDown || type == RightMouseDown) {
    const bool onUi = IsEventOverUi(type, iTouch);
    m_Touch_Focus[pointer] = onUi;
    return onUi ? InputEventManager::kStop : InputEventManager::kPassOn;
  }
  const auto found = m_Touch_Focus.find(pointer);
  const bool held = found != m_Touch_Focus.end();
  if (type == TouchUp || type == LeftMouseUp || type == RightMouseUp) {
    // A release ends the press that the scene heard. One whose press went to the UI is the UI's, even when the widget
    // has gone by now. One whose press the scene never heard, or that it stopped hearing, because input was locked
    // meanwhile, as a story locks it, or the window had no focus, ends nothing of the scene's.
    const bool scenes = held && !found->second;
    if (held) m_Touch_Focus.erase(found);
    return scenes ? InputEventManager::kPassOn : InputEventManager::kStop;
  }
  return held && found->second ? InputEventManager::kStop : InputEventManager::kPassOn;
}

bool SceneEvtInput::IsPointerOverGameObject(int iTouch) const { return IsEventOverUi(TouchDown, iTouch); }

bool SceneEvtInput::IsEventOverUi(InputEventType type, int iTouch) const {
  const auto events = Engine::EventSystem::current();
  return events && events->IsPointerOverUi(PointerOf(type, iTouch));
}

bool SceneEvtComp::Handles(UiEvent kind) const {
  return kind == UiEvent::PointerClick || kind == UiEvent::PointerDown || kind == UiEvent::PointerUp;
}
