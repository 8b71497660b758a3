#pragma once

#include "engine/controls/selection/toggle.h"
#include "ui/framework/graphic/selectable_widget.h"
#include "ui/widgets/selectable/m_selectable.h"

namespace UI::UControl {

/// The engine's toggle, which tells the widget on its node of every change of its selection state and asks it whether
/// a click or Return may switch it. Without a widget it is a plain toggle.
class UToggle : public Engine::Toggle {
 public:
  /// The state of the last transition, in the widget's terms.
  PROPERTY virtual MUI::MSelectable::MSelectionState umState() const { return MUI::ToWidgetState(m_uState); }
  /// Switches it when it is on, interactable, and its widget, if any, allows it.
  virtual void TryInternalToggle();
  /// Tells the widget, if there is one.
  virtual void OnMStateChange();

  /// The widget gives itself. None, or a component that is no toggle widget, unlinks it.
  NATIVE void set_mToggle(const Ref<Engine::Component>& widget) { m_mToggle.Set(widget); }
  NATIVE IToggleWidget* mToggle() const { return m_mToggle.get(); }

 protected:
  void OnCreate() override;
  void DoStateTransition(Engine::SelectionState state, bool instant) override;
  /// Clicks of the left button or a finger, and Return, come here.
  void InternalToggle() override { TryInternalToggle(); }

 private:
  WidgetLink<IToggleWidget> m_mToggle;
  Engine::SelectionState m_uState = Engine::SelectionState::Normal;
};

}  // namespace UI::UControl
