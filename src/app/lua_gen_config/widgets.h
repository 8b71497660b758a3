#pragma once

#include "base/exposure.h"
#include "ui/widgets/anim/m_f_ani.h"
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
#include "ui/widgets/input/m_input_field.h"
#include "ui/widgets/number/f_num_cfg.h"
#include "ui/widgets/number/f_num_ctrl.h"
#include "ui/widgets/number/m_float_con.h"
#include "ui/widgets/number/m_scroll_number.h"
#include "ui/widgets/number/m_sprites_drawer.h"
#include "ui/widgets/scroll/m_list.h"
#include "ui/widgets/scroll/m_list_item.h"
#include "ui/widgets/scroll/m_menu.h"
#include "ui/widgets/scroll/m_scroll_view.h"
#include "ui/widgets/selectable/m_selectable.h"
#include "ui/widgets/selectable/m_slider.h"
#include "ui/widgets/selectable/m_toggle.h"
#include "ui/widgets/slots/m_slots_group.h"
#include "ui/widgets/video/m_video_player.h"

namespace LuaGenConfig {

// The widget tree's base, containers, canvases, panels, graphics and selectables.
using WidgetCorePatchTypes =
    Patchable<UI::MComp, UI::MUIBase, UI::MUIDynLoadBase, UI::MUIInterActiveBase, UI::MCon, UI::MRenderLayer,
              UI::MCanvas, UI::MRect, UI::MCanvasCon, UI::MRenderCon, UI::MPanel, UI::MPanelTab, UI::MLayer,
              UI::MParticleCon, UI::MUIGraphicBase, UI::MImage, UI::MMaskCon, UI::MRawImage, UI::MFSCon, UI::MFS9GCon,
              UI::MGraphicCon, UI::MSelectable, UI::MButton, UI::MToggle, UI::MToggleGroup>;

using ExposedWidgetCoreTypes = Exposed<UI::UiTypeEnmu, UI::ResLoadState, UI::MUIGraphicBase::UiColorType,
                                       UI::FS9GDirEnmu, UI::UControl::MSelectionState>;

// Texts, rich texts and the drawers that paint their inline images.
using WidgetTextPatchTypes = Patchable<UI::MText, UI::MRichText, UI::MDrawer, UI::MDrawerGroup>;

// Input field and slot layouts.
using InputAndSlotsPatchTypes = Patchable<UI::MInputField, UI::MSlot, UI::MSlotsGroup>;

using ExposedInputAndSlotsTypes = Exposed<UI::MSlotsGroup::LayoutType, UI::MSlotsGroup::RectLayoutMode>;

// Value and scrolling widgets: sliders, scroll bars, scroll views, lists and menus.
using WidgetScrollPatchTypes =
    Patchable<UI::MSlider, UI::MScrollbar, UI::MScrollView, UI::MListItem, UI::MList, UI::MMenu>;

using ExposedWidgetScrollTypes = Exposed<UI::ListLayout::Direction, UI::ListLayout::Axis>;

// Frame animations, sprite strings, rolling and floating numbers.
using WidgetAnimPatchTypes = Patchable<UI::MFAni, UI::MSpritesDrawer, UI::MScrollNumber, UI::MFloatCon, UI::FNumCtrl,
                                       UI::FNumItem, UI::FNumCfg, UI::FNumFrameCfg, UI::FNumProCfg>;

using ExposedWidgetAnimTypes = Exposed<UI::MSpritesDrawer::Anchor, UI::MSpritesDrawer::LayoutType,
                                       UI::MSpritesDrawer::Digit, UI::MSpritesDrawer::Alignment, UI::FNProCfgType>;

// Cameras, model views and video.
using WidgetCameraPatchTypes = Patchable<UI::MCamera, UI::MModelCon, UI::MVideoPlayer>;

}  // namespace LuaGenConfig
