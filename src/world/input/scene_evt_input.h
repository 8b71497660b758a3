#pragma once

#include <unordered_map>

#include "core/core_singleton.h"
#include "engine/controls/events/ui_event.h"
#include "engine/scene/component.h"
#include "world/input/input_event_manager.h"

/// Heads the input chain, and hides from the scene every press that began on the UI, up to and including its release,
/// and every release whose press it did not hear.
class SceneEvtInput final : public CoreSingleton<SceneEvtInput> {
 public:
  void Init();
  int OnEvent(InputSystem::InputEventType type, int iTouch);

  /// Whether that touch is over the UI; without touches, whether the mouse is.
  bool IsPointerOverGameObject(int iTouch) const;
  /// The same for whatever raised an event.
  bool IsEventOverUi(InputSystem::InputEventType type, int iTouch) const;

 private:
  /// By pointer id, while it is held: whether its press began on the UI.
  std::unordered_map<int, bool> m_Touch_Focus;
};

/// Takes the presses and clicks on its node, and does nothing with them.
class SceneEvtComp final : public Engine::Component, public Engine::IUiEventHandler {
 public:
  NATIVE bool Handles(Engine::UiEvent kind) const override;
  NATIVE void OnUiEvent(Engine::UiEvent, const Ref<Engine::PointerEventData>&) override {}
};
