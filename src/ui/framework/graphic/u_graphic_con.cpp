#include "ui/framework/graphic/u_graphic_con.h"

namespace UI::UControl {

// The steps that scripts may replace, out of line so that a patch reaches them.

void UGraphicCon::SetVerticesDirty() {}

void UGraphicCon::SetMaterialDirty() {}

}  // namespace UI::UControl
