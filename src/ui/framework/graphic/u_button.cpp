/*
 * Stores each new selection state before the linked widget hears of it, so that the widget reads
 * the new one through umState.
 */
#include "ui/framework/graphic/u_button.h"

namespace UI::UControl {

void UButton::OnCreate() {
  Engine::Button::OnCreate();
  m_mButton.FindOn(node());
}

void UButton::DoStateTransition(Engine::SelectionState state, bool instant) {
  m_uState = state;
  Engine::Button::DoStateTransition(state, instant);
  OnMStateChange();
}

void UButton::OnMStateChange() {
  // Keeps the component alive during the call, whatever the widget's handler releases.
  const Ref<Engine::Component> alive = m_mButton.Lock();
  if (ISelectableWidget* widget = m_mButton.get()) widget->OnMStateChange();
}

}  // namespace UI::UControl
