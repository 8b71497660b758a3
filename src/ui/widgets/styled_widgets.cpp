/*
 * Fills two lookup tables that the UI styles work from: one leads from a record kind's name to a
 * widget class, the other from a mesh effect's tag to its class. The work is one pass of plain
 * inserts that keeps no state here; the results live in tables owned by the configuration classes.
 */
#include "ui/widgets/styled_widgets.h"

#include "ui/framework/core/cfg/cfg_data.h"
#include "ui/framework/graphic/ui_effect.h"
#include "ui/widgets/anim/m_f_ani.h"
#include "ui/widgets/camera/m_camera.h"
#include "ui/widgets/camera/m_model_con.h"
#include "ui/widgets/container/m_canvas.h"
#include "ui/widgets/container/m_panel.h"
#include "ui/widgets/graphic/m_image.h"
#include "ui/widgets/graphic/m_text.h"
#include "ui/widgets/input/m_input_field.h"
#include "ui/widgets/number/m_float_con.h"
#include "ui/widgets/number/m_scroll_number.h"
#include "ui/widgets/number/m_sprites_drawer.h"
#include "ui/widgets/scroll/m_list.h"
#include "ui/widgets/scroll/m_menu.h"
#include "ui/widgets/scroll/m_scroll_view.h"
#include "ui/widgets/selectable/m_selectable.h"
#include "ui/widgets/selectable/m_slider.h"
#include "ui/widgets/selectable/m_toggle.h"
#include "ui/widgets/video/m_video_player.h"

namespace UI::MUI {

void RegisterStyledWidgets() {
  using UiCfg::CfgDataBase;
  // Each key is literal text, not derived from the class, so renaming a class leaves its key as it
  // was. A new widget kind needs its own line here before styles can bind onto it.
  CfgDataBase::RegisterWidgetType("MImage", TypeOf<MImage>());
  CfgDataBase::RegisterWidgetType("MRect", TypeOf<MRect>());
  CfgDataBase::RegisterWidgetType("MText", TypeOf<MText>());
  CfgDataBase::RegisterWidgetType("MSelectable", TypeOf<MSelectable>());
  CfgDataBase::RegisterWidgetType("MButton", TypeOf<MButton>());
  CfgDataBase::RegisterWidgetType("MToggle", TypeOf<MToggle>());
  CfgDataBase::RegisterWidgetType("MToggleGroup", TypeOf<MToggleGroup>());
  CfgDataBase::RegisterWidgetType("MInputField", TypeOf<MInputField>());
  CfgDataBase::RegisterWidgetType("MPanel", TypeOf<MPanel>());
  // Value and scrolling widgets.
  CfgDataBase::RegisterWidgetType("MSlider", TypeOf<MSlider>());
  CfgDataBase::RegisterWidgetType("MScrollbar", TypeOf<MScrollbar>());
  CfgDataBase::RegisterWidgetType("MScrollView", TypeOf<MScrollView>());
  CfgDataBase::RegisterWidgetType("MList", TypeOf<MList>());
  CfgDataBase::RegisterWidgetType("MListItem", TypeOf<MListItem>());
  CfgDataBase::RegisterWidgetType("MMenu", TypeOf<MMenu>());
  CfgDataBase::RegisterWidgetType("MFAni", TypeOf<MFAni>());
  CfgDataBase::RegisterWidgetType("MSpritesDrawer", TypeOf<MSpritesDrawer>());
  // This class sits in UIEditor::MUI, unlike its neighbours, so it is written with its full
  // namespace; the key still uses the short name alone.
  CfgDataBase::RegisterWidgetType("MScrollNumber", TypeOf<UIEditor::MUI::MScrollNumber>());
  CfgDataBase::RegisterWidgetType("MFloatCon", TypeOf<MFloatCon>());
  CfgDataBase::RegisterWidgetType("MCamera", TypeOf<MCamera>());
  CfgDataBase::RegisterWidgetType("MModelCon", TypeOf<MModelCon>());
  CfgDataBase::RegisterWidgetType("MVideoPlayer", TypeOf<MVideoPlayer>());
  // The mesh effects that effect styles name.
  auto& effects = UiCfg::CompCfgData::compNameTypeDic().items();
  // The table is taken by reference, since inserts into a copy would be lost. The tag comes from
  // the class itself, and a repeated insert replaces the entry rather than adding a second. What
  // goes in is the descriptor's address.
  effects.insert_or_assign(UControl::MOutline::CompCfgTag, &TypeOf<UControl::MOutline>());
  effects.insert_or_assign(UControl::MShadow::CompCfgTag, &TypeOf<UControl::MShadow>());
}

}  // namespace UI::MUI
