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

/// The debug window and the developer tools, which scripts open.
using DebugUiTypes = Exposed<DebugUI::DebugView, DebugUI::DebugWindowMrg, DebugUI::DebugTest, DebugUI::PingMgr,
                             DebugUI::FPSCalculate, DebugUI::LogView, DebugUI::ProfilerView, KeyboardTest,
                             KeyboardTest::KeyValue, LogRecordViewer, ModifyGameConfig, StatusBarTest>;

}  // namespace LuaGenConfig
