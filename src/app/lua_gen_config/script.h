#pragma once

#include "base/exposure.h"
#include "script/bridge/bridge.h"
#include "script/collector.h"
#include "script/core_script.h"
#include "script/custom_behaviour.h"
#include "script/engine_object_extention.h"
#include "script/table_call_lua.h"

namespace LuaGenConfig {

using ExposedScriptTypes = Exposed<Bridge, Enum, Lists, Collector, VantorEngineObjectExtention>;

using ScriptPatchTypes = Patchable<CoreScript, CustomBehaviour, TableCallLua>;

}  // namespace LuaGenConfig
