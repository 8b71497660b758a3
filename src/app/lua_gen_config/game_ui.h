#pragma once

#include "base/exposure.h"
#include "ui/game/device/notch_size_mono.h"
#include "ui/game/device/screen_fit.h"
#include "ui/game/giu.h"
#include "ui/game/ui_animation_object.h"
#include "ui/game/ui_g_cfg_mgr.h"
#include "ui/game/ui_g_panel_ctrl.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/game/ui_g_tween_mgr.h"
#include "ui/game/ui_game_res_bundle.h"
#include "ui/game/ui_game_res_mgr.h"
#include "ui/game/ui_mgr.h"

namespace LuaGenConfig {

using GameUiTypes = Exposed<GIU, UIGCfgMgr, UIGameResBundle, UIGameResMgr, UIGPanelCtrl, UIGScreenMgr, UIGTweenMgr,
                            UIMgr, tarvek::NotchSizeMono, tarvek::HomeSizeMono, tarvek::CameraPingMuShiPei,
                            tarvek::GOPingMuShiPei, tarvek::UIPingMuShiPei>;

// Models shown in the UI.
using GameUiModelTypes = Exposed<UIAnimationObjMgr>;
using GameUiModelPatchTypes = Patchable<UIAnimationObject>;

}  // namespace LuaGenConfig
