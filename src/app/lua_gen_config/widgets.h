#pragma once

#include "base/exposure.h"
#include "ui/widgets/container/m_con.h"
#include "ui/widgets/container/m_render_layer.h"
#include "ui/widgets/core/m_comp.h"
#include "ui/widgets/core/m_ui_base.h"
#include "ui/widgets/core/m_ui_dyn_load_base.h"
#include "ui/widgets/core/m_ui_inter_active_base.h"
#include "ui/widgets/core/ui_type_enmu.h"

namespace LuaGenConfig {

using WidgetCorePatchTypes =
    Patchable<UI::MComp, UI::MUIBase, UI::MUIDynLoadBase, UI::MUIInterActiveBase, UI::MCon, UI::MRenderLayer>;

using ExposedWidgetCoreTypes = Exposed<UI::UiTypeEnmu, UI::ResLoadState>;

}  // namespace LuaGenConfig
