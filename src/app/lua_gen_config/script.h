#pragma once

#include "base/exposure.h"
#include "script/bridge/bridge.h"

namespace LuaGenConfig {

using BridgeTypes = Exposed<Bridge, Enum, Lists>;

}  // namespace LuaGenConfig
