/*
 * Translates a control's engine state into the one its widget shows, folding Selected into
 * Highlighted, so a widget cannot tell these two apart.
 */
#include "ui/framework/graphic/selectable_widget.h"

namespace UI::UControl {

MSelectionState ToWidgetState(Engine::SelectionState state) {
  switch (state) {
    case Engine::SelectionState::Normal:
      return MSelectionState::Normal;
    case Engine::SelectionState::Highlighted:
      return MSelectionState::Highlighted;
    case Engine::SelectionState::Pressed:
      return MSelectionState::Pressed;
    case Engine::SelectionState::Selected:
      return MSelectionState::Highlighted;
    case Engine::SelectionState::Disabled:
      return MSelectionState::Disabled;
  }
  // Reached only by a value that none of the cases names.
  return MSelectionState::None;
}

}  // namespace UI::UControl
