#include "app/clean_up.h"

#include "core/io/file_system.h"
#include "core/memory/gc_controller.h"
#include "core/memory/memory_allocator.h"
#include "core/memory/object_poll.h"
#include "core/message/logical_message_notify.h"
#include "resource/download/download_global.h"
#include "script/collector.h"
#include "script/lua_manager.h"

namespace {

/// Listeners hear of each step before any pool is touched, so what they give back is freed too.
void Announce(ELogicalMessageType message) { LogicalMessageNotify::Instance().Notify(message); }

void Collect() {
  LuaManager::Instance().GC();
  Announce(ELogicalMessageType::GameGC);
  Download::DownloadGlobal::ClearAllPool();
  FileSystem::Instance().ClearMemory();
  Memory::MemoryAllocator::Instance().GC(false);
  Collector::Collect();
}

void Limit() {
  Announce(ELogicalMessageType::LowMemory);
  Memory::MemoryAllocator::Instance().LimitData();
  Download::DownloadGlobal::LimitPool();
  SimpleObjectPollGlobal::iMaxNodeCount = 0;
}

void Restore() {
  Announce(ELogicalMessageType::NormlMemory);
  Memory::MemoryAllocator::Instance().RecoverData();
  Download::DownloadGlobal::SetDefaultPool();
  SimpleObjectPollGlobal::iMaxNodeCount = SimpleObjectPollGlobal::kNormalNodeCount;
}

}  // namespace

void InstallCleanUp() { GCController::Install({.collect = Collect, .limit = Limit, .restore = Restore}); }
