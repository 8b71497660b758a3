#pragma once

#include "engine/controls/events/selectable.h"
#include "ui/framework/graphic/selectable_widget.h"
#include "ui/widgets/selectable/m_selectable.h"

namespace UI::UControl {

/// The engine's button, which tells the widget on its node of every change of its selection state, so that the
/// widget can show that state's skins. Without a widget it is a plain button.
class UButton : public Engine::Button {
 public:
  /// The state of the last transition, in the widget's terms.
  PROPERTY virtual MUI::MSelectable::MSelectionState umState() const { return MUI::ToWidgetState(m_uState); }
  /// Tells the widget, if there is one.
  virtual void OnMStateChange();

  /// The widget gives itself. None, or a component that is no button widget, unlinks it.
  NATIVE void set_mButton(const Ref<Engine::Component>& widget) { m_mButton.Set(widget); }
  NATIVE ISelectableWidget* mButton() const { return m_mButton.get(); }

 protected:
  void OnCreate() override;
  void DoStateTransition(Engine::SelectionState state, bool instant) override;

 private:
  WidgetLink<ISelectableWidget> m_mButton;
  Engine::SelectionState m_uState = Engine::SelectionState::Normal;
};

}  // namespace UI::UControl
