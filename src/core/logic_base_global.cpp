/*
 * Holds the logic layer's shared notifier and string builder, both made at first use and never
 * destroyed, and passes its log calls to LogSystem.
 */
#include "core/logic_base_global.h"

#include "core/log/log_system.h"

NotifyBase& LogicBaseGlobal::LogicGlobalNotify() {
  static auto* const bus = new NotifyBase;
  return *bus;
}

Ref<StringBuilder> LogicBaseGlobal::s_StringBuffer() {
  static auto* const builder = new StringBuilder;
  // Each caller gets the same builder, so the next call wipes text still in use.
  return builder->Clear();
}

void LogicBaseGlobal::Log(std::string_view text) { LogSystem::Log(text); }

void LogicBaseGlobal::LogError(std::string_view text) { LogSystem::LogError(text); }
