#pragma once

#include "ui/widgets/core/m_ui_inter_active_base.h"

namespace UI::MUI {

/// A plain container: events and a skin slot, no graphic of its own. The base of the render layers, lists, menus,
/// slots and the other containers.
class MCon : public MUIInterActiveBase {
 public:
  MCon() : MUIInterActiveBase(UiTypeEnmu::con) {}

 protected:
  using MUIInterActiveBase::MUIInterActiveBase;
};

}  // namespace UI::MUI
