#pragma once

#include "ui/widgets/graphic/m_ui_graphic_base.h"

namespace UI::MUI {

/// A container with a graphic of its own: the graphic widget's colours, alpha and materials on whatever graphic its
/// node carries, and nothing more.
class MGraphicCon : public MUIGraphicBase {
 public:
  MGraphicCon() : MUIGraphicBase(UiTypeEnmu::graphiccon) { SetCanBeQuickFound(true); }
};

}  // namespace UI::MUI
