/*
 * Passes the engine toggle's state changes on to the widget linked on its node, and lets that
 * widget veto a switch.
 */
#include "ui/framework/graphic/u_toggle.h"

namespace UI::UControl {

void UToggle::OnCreate() {
  Engine::Toggle::OnCreate();
  m_mToggle.FindOn(node());
}

void UToggle::DoStateTransition(Engine::SelectionState state, bool instant) {
  m_uState = state;
  Engine::Toggle::DoStateTransition(state, instant);
  OnMStateChange();
}

void UToggle::OnMStateChange() {
  // Holds the component while its widget is called, since the link alone may not keep it alive
  // through the call.
  const Ref<Engine::Component> alive = m_mToggle.Lock();
  if (IToggleWidget* widget = m_mToggle.get()) widget->OnMStateChange();
}

void UToggle::TryInternalToggle() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  const Ref<Engine::Component> alive = m_mToggle.Lock();
  if (IToggleWidget* widget = m_mToggle.get(); widget && !widget->IsInteractable()) return;
  set_isOn(!isOn());
}

}  // namespace UI::UControl
