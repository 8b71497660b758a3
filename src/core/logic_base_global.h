#pragma once

#include "core/core_global.h"
#include "core/message/notify_base.h"

/// What the whole logic layer shares.
class LogicBaseGlobal {
 public:
  /// Empty until `UpdaterManager::Install`.
  static inline RegisterUpdateDelegate RegisterUpdate;
  static inline RegisterUpdateDelegate RegisterLateUpdate;

  /// Carries messages about any object to listeners that do not hold it.
  PROPERTY static NotifyBase& LogicGlobalNotify();
  /// Scratch space for scripts, emptied each time it is asked for.
  PROPERTY static Ref<StringBuilder> s_StringBuffer();

  static void Log(std::string_view text);
  static void LogError(std::string_view text);
};
