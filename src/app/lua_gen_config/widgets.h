#pragma once

#include "base/exposure.h"
#include "ui/widgets/camera/m_camera.h"
#include "ui/widgets/camera/m_model_con.h"
#include "ui/widgets/container/m_canvas.h"
#include "ui/widgets/container/m_canvas_con.h"
#include "ui/widgets/container/m_con.h"
#include "ui/widgets/container/m_fs_con.h"
#include "ui/widgets/container/m_panel.h"
#include "ui/widgets/container/m_particle_con.h"
#include "ui/widgets/container/m_render_layer.h"
#include "ui/widgets/core/m_comp.h"
#include "ui/widgets/core/m_ui_base.h"
#include "ui/widgets/core/m_ui_dyn_load_base.h"
#include "ui/widgets/core/m_ui_inter_active_base.h"
#include "ui/widgets/core/ui_type_enmu.h"
#include "ui/widgets/graphic/m_drawer.h"
#include "ui/widgets/graphic/m_graphic_con.h"
#include "ui/widgets/graphic/m_image.h"
#include "ui/widgets/graphic/m_text.h"
#include "ui/widgets/graphic/m_ui_graphic_base.h"
#include "ui/widgets/selectable/m_selectable.h"
#include "ui/widgets/selectable/m_toggle.h"
#include "ui/widgets/video/m_video_player.h"

namespace LuaGenConfig {

using WidgetCorePatchTypes =
    Patchable<UI::MComp, UI::MUIBase, UI::MUIDynLoadBase, UI::MUIInterActiveBase, UI::MCon, UI::MRenderLayer,
              UI::MCanvas, UI::MRect, UI::MCanvasCon, UI::MRenderCon, UI::MPanel, UI::MPanelTab, UI::MLayer,
              UI::MParticleCon, UI::MUIGraphicBase, UI::MImage, UI::MMaskCon, UI::MRawImage, UI::MFSCon, UI::MFS9GCon,
              UI::MGraphicCon, UI::MSelectable, UI::MButton, UI::MToggle, UI::MToggleGroup>;

using ExposedWidgetCoreTypes =
    Exposed<UI::UiTypeEnmu, UI::ResLoadState, UI::MUIGraphicBase::UiColorType, UI::FS9GDirEnmu>;

// Cameras, model views and video.
using WidgetCameraPatchTypes = Patchable<UI::MCamera, UI::MModelCon, UI::MVideoPlayer>;

}  // namespace LuaGenConfig
