/*
 * Logs a repeated return here, so that the pool templates need no logging header.
 */
#include "core/memory/object_poll.h"

#include "core/log/log_system.h"

void Detail::LogRepeatedRecovery(const Type& type) { LogSystem::LogError("重复回收 {}", type.name()); }
