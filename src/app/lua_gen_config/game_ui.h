#pragma once

#include "base/exposure.h"
#include "ui/game/debug/debug_counters.h"
#include "ui/game/debug/debug_view.h"
#include "ui/game/debug/keyboard_test.h"
#include "ui/game/debug/log_record_viewer.h"
#include "ui/game/debug/modify_game_config.h"
#include "ui/game/debug/status_bar_test.h"
#include "ui/game/device/notch_size_mono.h"
#include "ui/game/device/screen_fit.h"
#include "ui/game/giu.h"
#include "ui/game/head_info/dyn_dw_items.h"
#include "ui/game/head_info/dyn_ui_items.h"
#include "ui/game/head_info/head_dyn_eft_dw_item.h"
#include "ui/game/head_info/head_info_manager.h"
#include "ui/game/html_to_rtf.h"
#include "ui/game/ui_animation_object.h"
#include "ui/game/ui_drag_mgr.h"
#include "ui/game/ui_g_cfg_mgr.h"
#include "ui/game/ui_g_panel_ctrl.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/game/ui_g_tween_mgr.h"
#include "ui/game/ui_game_res_bundle.h"
#include "ui/game/ui_game_res_mgr.h"
#include "ui/game/ui_mgr.h"

namespace LuaGenConfig {

using GameUiPatchTypes =
    Patchable<GIU, UIGCfgMgr, UIGameResBundle, UIGameResMgr, UIGPanelCtrl, UIGScreenMgr, UIGTweenMgr, UIMgr>;
// The screen's notch and safe-area helpers.
using GameUiScreenTypes = Exposed<tarvek::NotchSizeMono, tarvek::HomeSizeMono, tarvek::CameraPingMuShiPei,
                                  tarvek::GOPingMuShiPei, tarvek::UIPingMuShiPei>;

// Drag and drop, and the conversion of notices written in HTML.
using GameUiToolPatchTypes = Patchable<UIDragMgr>;
using GameUiToolTypes = Exposed<UIDragMgr::DragFuncClass, HtmlToRtf>;
// Overhead information, and the drawn items that scripts may also make and draw themselves.
using HeadInfoPatchTypes = Patchable<HeadInfoManager, HeadInfo::HeadInfoComponent, HeadInfo::HeadItemBase,
                                     HeadInfo::HeadDynEftDwItem, UI::DynDraw::DynItemBase, UI::DynDraw::DynDwItemBase,
                                     UI::DynDraw::DynUiItemBase, UI::DynDraw::DynImgUiItem, UI::DynDraw::DynImg9PUiItem,
                                     UI::DynDraw::DynTxtUiItem, UI::DynDraw::DynPlayerItem, UI::DynDraw::DynImgDwItem,
                                     UI::DynDraw::DynImg9PDwItem, UI::DynDraw::DynEftDwItem>;
// The debug window and the developer tools, which scripts open.
using DebugUiTypes = Exposed<DebugUI::DebugView, DebugUI::DebugWindowMrg, DebugUI::DebugTest, DebugUI::PingMgr,
                             DebugUI::FPSCalculate, DebugUI::LogView, DebugUI::ProfilerView, KeyboardTest,
                             KeyboardTest::KeyValue, LogRecordViewer, ModifyGameConfig, StatusBarTest>;
// Models shown in the UI.
using GameUiModelPatchTypes = Patchable<UIAnimationObjMgr, UIAnimationObject>;

}  // namespace LuaGenConfig
