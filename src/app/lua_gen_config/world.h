#pragma once

#include "base/exposure.h"
#include "world/action_event_manager.h"
#include "world/path/search_path_manager.h"

namespace LuaGenConfig {

using WorldPatchTypes = Patchable<ActionEventManager, SearchPathManager>;

}  // namespace LuaGenConfig
