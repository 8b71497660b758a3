#pragma once

#include "app/game_player.h"
#include "app/model_dispatch.h"
#include "base/exposure.h"
#include "base/text/regex.h"
#include "core/config/command_manager.h"
#include "core/config/core_preferences.h"
#include "core/config/global_config.h"
#include "core/config/system_setting.h"
#include "core/frame/custom_timer.h"
#include "core/frame/profiler_manager.h"
#include "core/frame/updater_manager.h"
#include "core/io/file_system.h"
#include "core/io/file_utils.h"
#include "core/logic_base_global.h"
#include "core/memory/gc_controller.h"
#include "core/memory/memory_allocator.h"
#include "core/message/logic_source_notify_data.h"
#include "core/message/logical_message_notify.h"
#include "core/message/scence_event_trigger_notify.h"
#include "core/platform/clipboard_manager.h"
#include "core/platform/sdk_manager.h"
#include "core/utility/convert_utils.h"
#include "core/utility/data_table_utils.h"
#include "core/utility/date_time.h"

namespace LuaGenConfig {

using ExposedCoreTypes =
    Exposed<CoreGlobal, LogicBaseGlobal, GlobalConfig, CorePreferences, CommandManager, SystemSetting, FileSystem,
            Memory::MemoryAllocator, Memory::MemoryBuffer, GCController, CustomTimer, CustomTimerController, SdkManager,
            ClipboardManager, GamePlayer, ModelDispatch, ProfilerManager, ProfilerData>;

using ExposedMessageTypes =
    Exposed<NotifyBase, IDCreator, LogicalMessageNotify, ELogicalMessageType, ScenceEventTriggerNotify,
            ESceneEventState, IntBoxing, LogicSourceNotifyData1, LogicSourceNotifyData2, LogicSourceNotifyData5,
            LogicSourceNotifyData6, LogicSourceNotifyData7, LogicSourceNotifyData8, LogicSourceNotifyData9,
            LogicSourceNotifyData10, LogicSourceNotifyData11>;

using ExposedUtilityTypes = Exposed<Convert_Utils, DateTime_Utils, DataTableUtils, Regex>;

using CorePatchTypes = Patchable<CoreGlobal, LogicBaseGlobal, CommandManager, CorePreferences, SystemSetting,
                                 FileSystem, FileUtils, Memory::MemoryAllocator, Memory::MemoryBuffer, GCController,
                                 Updater::UpdaterManager, ProfilerManager, CustomTimer, CustomTimerController,
                                 NotifyBase, IDCreator, LogicalMessageNotify, ScenceEventTriggerNotify, GamePlayer>;

}  // namespace LuaGenConfig
