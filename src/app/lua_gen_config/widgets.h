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
#include "ui/widgets/scroll/list_layout.h"
#include "ui/widgets/scroll/m_list.h"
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
    Patchable<UI::MUI::MComp, UI::MUI::MUIBase, UI::MUI::MUIDynLoadBase, UI::MUI::MUIInterActiveBase, UI::MUI::MCon,
              UI::MUI::MRenderLayer, UI::MUI::MCanvas, UI::MUI::MRect, UI::MUI::MCanvasCon, UI::MUI::MRenderCon,
              UI::MUI::MPanel, UI::MUI::MPanelTab, UI::MUI::MLayer, UI::MUI::MParticleCon, UI::MUI::MUIGraphicBase,
              UI::MUI::MImage, UI::MUI::MMaskCon, UI::MUI::MRawImage, UI::MUI::MFSCon, UI::MUI::MFS9GCon,
              UI::MUI::MGraphicCon, UI::MUI::MSelectable, UI::MUI::MButton, UI::MUI::MToggle, UI::MUI::MToggleGroup>;

using ExposedWidgetCoreTypes = Exposed<UI::UiTypeEnmu, UI::MUI::ResLoadState, UI::MUI::MUIGraphicBase::UiColorType,
                                       UI::MUI::FS9GDirEnmu, UI::MUI::MSelectable::MSelectionState>;

// Texts, rich texts and the drawers that paint their inline images.
using WidgetTextPatchTypes = Patchable<UI::MUI::MText, UI::MUI::MRichText, UI::MUI::MDrawer, UI::MUI::MDrawerGroup>;

// Input field and slot layouts.
using InputAndSlotsPatchTypes = Patchable<UI::MUI::MInputField, UI::MUI::MSlot, UI::MUI::MSlotsGroup>;

using ExposedInputAndSlotsTypes = Exposed<UI::MUI::MSlotsGroup::LayoutType, UI::MUI::MSlotsGroup::RectLayoutMode>;

// Value and scrolling widgets: sliders, scroll bars, scroll views, lists and menus.
using WidgetScrollPatchTypes = Patchable<UI::MUI::MSlider, UI::MUI::MScrollbar, UI::MUI::MScrollView,
                                         UI::MUI::MListItem, UI::MUI::MList, UI::MUI::MMenu>;

using ExposedWidgetScrollTypes = Exposed<UI::MUI::MList::Direction, UI::MUI::MList::Axis>;

// Frame animations, sprite strings, rolling and floating numbers.
using WidgetAnimPatchTypes =
    Patchable<UI::MUI::MFAni, UI::MUI::MSpritesDrawer, UIEditor::MUI::MScrollNumber, UI::MUI::MFloatCon,
              UI::UICtrl::FloatNum::FNumCtrl, UI::UICtrl::FloatNum::FNumItem, UI::UICtrl::FloatNum::FNumCfg,
              UI::UICtrl::FloatNum::FNumFrameCfg, UI::UICtrl::FloatNum::FNumProCfg>;

using ExposedWidgetAnimTypes =
    Exposed<UI::MUI::MSpritesDrawer::Anchor, UI::MUI::MSpritesDrawer::LayoutType, UI::MUI::MSpritesDrawer::Digit,
            UI::MUI::MSpritesDrawer::Alignment, UI::UICtrl::FloatNum::FNProCfgType>;

// Cameras, model views and video.
using WidgetCameraPatchTypes = Patchable<UI::MUI::MCamera, UI::MUI::MModelCon, UI::MUI::MVideoPlayer>;

}  // namespace LuaGenConfig
