#pragma once

#include "base/exposure.h"
#include "ui/game/ui_g_cfg_mgr.h"
#include "ui/game/ui_game_res_bundle.h"
#include "ui/game/ui_game_res_mgr.h"

namespace LuaGenConfig {

using GameUiTypes = Exposed<UIGCfgMgr, UIGameResBundle, UIGameResMgr>;

}  // namespace LuaGenConfig
