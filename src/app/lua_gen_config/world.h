#pragma once

#include "base/exposure.h"
#include "world/action_event_manager.h"

namespace LuaGenConfig {

using WorldPatchTypes = Patchable<ActionEventManager>;

}  // namespace LuaGenConfig
