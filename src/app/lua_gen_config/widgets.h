#pragma once

#include "base/exposure.h"
#include "ui/widgets/core/m_comp.h"
#include "ui/widgets/core/m_ui_base.h"
#include "ui/widgets/core/ui_type_enmu.h"

namespace LuaGenConfig {

using WidgetCorePatchTypes = Patchable<UI::MComp, UI::MUIBase>;

using ExposedWidgetCoreTypes = Exposed<UI::UiTypeEnmu>;

}  // namespace LuaGenConfig
