#pragma once

#include "base/exposure.h"
#include "ui/framework/core/cfg/parse_json_util.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/res/bundle_cfg.h"
#include "ui/framework/graphic/u_rich_text.h"
#include "world/camera/camera_frustum_plane_util.h"
#include "world/camera/camera_gestures.h"
#include "world/camera/creat_role_camer.h"
#include "world/camera/followers.h"
#include "world/camera/third_person_camera.h"
#include "world/camera/third_person_camera_shake.h"
#include "world/input/input_manager.h"
#include "world/input/local_player_input.h"
#include "world/input/role_move_manager.h"
#include "world/look/material_controller.h"
#include "world/look/shadow_manager.h"

namespace LuaGenConfig {

using ExposedControlTypes = Exposed<CreatRoleCamer, LocalMouseClickData, MaterialController, ThirdPersonCameraOffset>;

using CameraPatchTypes =
    Patchable<CameraFollow, CameraFrustumPlaneUtil, ThirdPersonCamera, ThirdPersonCameraData, ThirdPersonCameraLerp,
              ThirdPersonCameraScale, ThirdPersonCameraShake, TransformFollower>;

using InputPatchTypes = Patchable<InputSystem::InputEventManager, InputSystem::InputKeyManager,
                                  InputSystem::InputManager, LocalPlayerInput, RoleMoveManager>;

using ShadowPatchTypes = Patchable<ShadowManager>;

using UiTimerPatchTypes =
    Patchable<IU, UI::UIGUpdate::GUpdateCtrl, UI::UIGUpdate::GUpdateMgr, UI::UIGUpdate::TimerHandler>;

using UiResExposedTypes = Exposed<UI::UIRes::BundleCfg, UI::UIRes::ResData, UI::UIRes::ResUrl, UI::UIRes::SpriteData,
                                  UI::UIRes::UIResBundle, UI::UIRes::UIResMgr>;

using UiCfgExposedTypes =
    Exposed<Common::Common::ParseJsonUtil, UI::UiCfg::ButtonCfgData, UI::UiCfg::CfgDataBase, UI::UiCfg::CompCfgData,
            UI::UiCfg::FontCfgData, UI::UiCfg::ImageCfgData, UI::UiCfg::InputFieldCfgData, UI::UiCfg::ListCfgData,
            UI::UiCfg::PanelCfgData, UI::UiCfg::RectCfgData, UI::UiCfg::ScrollbarCfgData, UI::UiCfg::ScrollviewCfgData,
            UI::UiCfg::SelectableCfgData, UI::UiCfg::SliderCfgData, UI::UiCfg::StateBlock, UI::UiCfg::TextImageCfgData,
            UI::UiCfg::ToggleCfgData, UI::UiCfg::UiCfgData, UI::UiCfg::UiCfgRecord>;

using UiCfgPatchTypes = Patchable<UI::UiCfg::UIGCfgMgr>;

using UiTextExposedTypes = Exposed<UText, URichText>;

}  // namespace LuaGenConfig
