#include "ui/widgets/styled_widgets.h"

#include "ui/framework/core/cfg/cfg_data.h"
#include "ui/framework/graphic/ui_effect.h"
#include "ui/widgets/camera/m_camera.h"
#include "ui/widgets/camera/m_model_con.h"
#include "ui/widgets/container/m_canvas.h"
#include "ui/widgets/graphic/m_image.h"
#include "ui/widgets/graphic/m_text.h"
#include "ui/widgets/selectable/m_selectable.h"
#include "ui/widgets/selectable/m_toggle.h"
#include "ui/widgets/video/m_video_player.h"

namespace UI {

void RegisterStyledWidgets() {
  using UiCfg::CfgDataBase;
  CfgDataBase::RegisterWidgetType("MImage", TypeOf<MImage>());
  CfgDataBase::RegisterWidgetType("MRect", TypeOf<MRect>());
  CfgDataBase::RegisterWidgetType("MText", TypeOf<MText>());
  CfgDataBase::RegisterWidgetType("MSelectable", TypeOf<MSelectable>());
  CfgDataBase::RegisterWidgetType("MButton", TypeOf<MButton>());
  CfgDataBase::RegisterWidgetType("MToggle", TypeOf<MToggle>());
  CfgDataBase::RegisterWidgetType("MToggleGroup", TypeOf<MToggleGroup>());
  CfgDataBase::RegisterWidgetType("MCamera", TypeOf<MCamera>());
  CfgDataBase::RegisterWidgetType("MModelCon", TypeOf<MModelCon>());
  CfgDataBase::RegisterWidgetType("MVideoPlayer", TypeOf<MVideoPlayer>());
  // The mesh effects that effect styles name.
  auto& effects = UiCfg::CompCfgData::compNameTypeDic().items();
  effects.insert_or_assign(UControl::MOutline::CompCfgTag, &TypeOf<UControl::MOutline>());
  effects.insert_or_assign(UControl::MShadow::CompCfgTag, &TypeOf<UControl::MShadow>());
}

}  // namespace UI
