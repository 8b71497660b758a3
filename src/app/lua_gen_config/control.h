#pragma once

#include "base/exposure.h"
#include "ui/framework/core/cfg/parse_json_util.h"
#include "ui/framework/core/cursor_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/res/bundle_cfg.h"
#include "ui/framework/core/ui_panel_ctrl.h"
#include "ui/framework/core/ui_screen_mgr.h"
#include "ui/framework/core/ui_util.h"
#include "ui/framework/event/drag_evt_comp.h"
#include "ui/framework/event/ui_event_ctrl.h"
#include "ui/framework/event/ui_evt_comp.h"
#include "ui/framework/graphic/f_ani_data.h"
#include "ui/framework/graphic/m_scratch_effect.h"
#include "ui/framework/graphic/mat_ctrl.h"
#include "ui/framework/graphic/u_button.h"
#include "ui/framework/graphic/u_drawer.h"
#include "ui/framework/graphic/u_f_ani.h"
#include "ui/framework/graphic/u_graphic_con.h"
#include "ui/framework/graphic/u_image.h"
#include "ui/framework/graphic/u_rich_text.h"
#include "ui/framework/graphic/u_toggle.h"
#include "ui/framework/graphic/ui_effect.h"
#include "ui/framework/tween/ff_tween.h"
#include "ui/framework/tween/tw_pro_data_ctrl.h"
#include "ui/framework/tween/tween_mgr.h"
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

using UiResPatchTypes = Patchable<UI::UIRes::BundleCfg, UI::UIRes::ResData, ResUrl, UI::UIRes::SpriteData,
                                  UI::UIRes::UIResBundle, UI::UIRes::UIResMgr>;

using UiCfgExposedTypes =
    Exposed<Common::Common::ParseJsonUtil, UI::UiCfg::ButtonCfgData, UI::UiCfg::CfgDataBase, UI::UiCfg::CompCfgData,
            UI::UiCfg::FontCfgData, UI::UiCfg::ImageCfgData, UI::UiCfg::InputFieldCfgData, UI::UiCfg::ListCfgData,
            UI::UiCfg::PanelCfgData, UI::UiCfg::RectCfgData, UI::UiCfg::ScrollbarCfgData, UI::UiCfg::ScrollviewCfgData,
            UI::UiCfg::SelectableCfgData, UI::UiCfg::SliderCfgData, UI::UControl::TextImageCfgData,
            UI::UiCfg::ToggleCfgData, UI::UiCfg::UiCfgData>;

using UiCfgRecordExposedTypes =
    Exposed<UI::UiCfg::BaseTransform, UI::UiCfg::ButtonCfgNote, UI::UiCfg::CBaseID, UI::UiCfg::CButtonCfg,
            UI::UiCfg::CChatText, UI::UiCfg::CDeviceCfg, UI::UiCfg::CEmojiCfg, UI::UiCfg::CFS9GConGrid,
            UI::UiCfg::CFontCfg, UI::UiCfg::CInputFieldCfg, UI::UiCfg::CListCfg, UI::UiCfg::CMButton,
            UI::UiCfg::CMImage, UI::UiCfg::CMModelCamera, UI::UiCfg::CMRichText, UI::UiCfg::CMText,
            UI::UiCfg::CPanelCfg, UI::UiCfg::CScrollbarCfg, UI::UiCfg::CScrollviewCfg, UI::UiCfg::CToggleCfg,
            UI::UiCfg::CUiBundleCfg, UI::UiCfg::CUiEffectCfg, UI::UiCfg::CfgRecord, UI::UiCfg::CheckMarkCfg,
            UI::UiCfg::ColorState, UI::UiCfg::DeviceCfgNote, UI::UiCfg::EmojiCfgNote, UI::UiCfg::FontCfgNote,
            UI::UiCfg::HandleCfg, UI::UiCfg::InputFieldCfgNote, UI::UiCfg::JsonCfgs, UI::UiCfg::ListCfgNote,
            UI::UiCfg::PanelCfgNote, UI::UiCfg::PlaceholderCfg, UI::UiCfg::ScrollbarCfgNote,
            UI::UiCfg::ScrollviewCfgNote, UI::UiCfg::SliderCfg, UI::UiCfg::SlidingAreaCfg, UI::UiCfg::TextCfg,
            UI::UiCfg::ToggleCfgNote, UI::UiCfg::UICfg, UI::UiCfg::UiBundleNote, UI::UiCfg::UiDefaultValue,
            UI::UiCfg::UiEffectCfgNote, UI::UiCfg::UiTypeOption, UI::UiCfg::ViewportCfg>;

using UiGraphicExposedTypes = Exposed<UI::UControl::MOutline, UI::UiEffect::MScratchEffect, UI::UControl::MShadow>;

using UiGraphicControlPatchTypes = Patchable<UI::UControl::DrawerData, UI::UControl::DrawerItem, UI::UControl::UButton,
                                             UI::UControl::UDrawer, UI::UControl::UGraphicCon, UI::UControl::UImage,
                                             UI::UControl::UPanel, UI::UControl::URawImage, UI::UControl::UToggle>;

using UiCfgPatchTypes = Patchable<UI::UiCfg::UIGCfgMgr>;

using UiCursorExposedTypes = Exposed<UI::Cursor::CursorInfo>;

using UiCursorPatchTypes = Patchable<UI::Cursor::CursorMgr>;

namespace FAnimation = UI::UControl::FAnimation;

using UiGraphicPatchTypes = Patchable<FAnimation::FAniData, FAnimation::FAniFrameData, UI::UICtrl::MatCtrl, UI::UIUtil>;

using ExposedUiGraphicTypes =
    Exposed<FAnimation::FAniFramePointData, FAnimation::FAniWidget, UI::StateBlock, UI::UICtrl::StaticMatCounter>;

using UiAnimationPatchTypes = Patchable<FAnimation::FAniCtrl, FAnimation::UFAni>;

namespace Tween = UI::UICtrl::Tween;

using UiTweenPatchTypes =
    Patchable<Tween::TweenLine, Tween::TweenLite, Tween::TweenMgr, Tween::TweenObjData, Tween::TweenObjIndData>;

using ExposedUiTweenTypes = Exposed<Tween::EaseUtils, Tween::EEaseType>;

using UiTweenDataPatchTypes = Patchable<Tween::FloatTwProData, Tween::TweenProData, Tween::TwProDataBase,
                                        Tween::TwProDataCtrl, Tween::Vector2TwProData>;

using ExposedSceneTweenTypes =
    Exposed<FFPositionType, FFTweenPosition, FFTweenRotation, FFTweenRotationRound, FFTweenScale, FFTweenStyle>;

namespace UiEvent = UI::UiEvent;

using ExposedUiEventTypes =
    Exposed<UiEvent::DragEventShare, UiEvent::DragEvtComp::EDragBorderType, UiEvent::DragEvtComp::EDragTargetType,
            UiEvent::DragEvtComp::EDragableAreaType, UiEvent::UiEvtEnum>;

using UiEventPatchTypes =
    Patchable<UiEvent::CommonEvtComp, UiEvent::DragEvtComp, UiEvent::FocusedEvtComp, UiEvent::LongPressEvtComp,
              UiEvent::UiEventCtrl, UiEvent::UiEvtCompBase, UiEvent::UiEvtDataBase, UiEvent::UiEvtListener,
              UiEvent::UiItemEvtData, UiEvent::UiLinkEvtData, UiEvent::UiToggleEvtData>;

using UiOrderPatchTypes = Patchable<UI::UICtrl::UIPanelCtrl, UI::UICtrl::UIRaycaster, UI::UICtrl::UIScreenMgr>;

using UiTextPatchTypes = Patchable<UI::UControl::UText, UI::UControl::URichText>;

}  // namespace LuaGenConfig
