/*
 * Ends the timers first, so their callbacks go before the allocator's and the log's runs end.
 */
#include "core/core_run.h"

#include "core/frame/custom_timer.h"
#include "core/log/log_system.h"
#include "core/memory/memory_allocator.h"

void EndCoreRun() {
  CustomTimerController::Instance().EndRun();
  Memory::MemoryAllocator::Instance().EndRun();
  LogSystem::Instance().EndRun();
}
