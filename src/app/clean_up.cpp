#include "app/clean_up.h"

#include "core/io/file_system.h"
#include "core/memory/gc_controller.h"
#include "core/memory/memory_allocator.h"
#include "core/memory/object_poll.h"
#include "core/message/logical_message_notify.h"
#include "resource/download/download_global.h"
#include "resource/load/async_load_dependent_manager.h"
#include "resource/load/res_load_batch.h"
#include "resource/load/resource_load_global.h"
#include "script/collector.h"
#include "script/lua_manager.h"

namespace {

/// Listeners hear of each step before any pool is touched, so what they give back is freed too.
void Announce(ELogicalMessageType message) { LogicalMessageNotify::Instance().Notify(message); }

void Collect() {
  LuaManager::Instance().GC();
  Announce(ELogicalMessageType::GameGC);
  ResLoadBatch::Instance().ClearPool();
  Download::DownloadGlobal::ClearAllPool();
  FileSystem::Instance().ClearMemory();
  ResourceLoad::ResourceLoadGlobal::ClearAllPool();
  Memory::MemoryAllocator::Instance().GC(false);
  ResourceLoad::AsyncLoadDependentManager::Instance().UnLoadAllAsset(false);
  Collector::Collect();
}

void Limit() {
  Announce(ELogicalMessageType::LowMemory);
  Memory::MemoryAllocator::Instance().LimitData();
  Download::DownloadGlobal::LimitPool();
  ResourceLoad::ResourceLoadGlobal::LimitPool();
  SimpleObjectPollGlobal::iMaxNodeCount = 0;
}

void Restore() {
  Announce(ELogicalMessageType::NormlMemory);
  Memory::MemoryAllocator::Instance().RecoverData();
  Download::DownloadGlobal::SetDefaultPool();
  ResourceLoad::ResourceLoadGlobal::SetDefaultPool();
  SimpleObjectPollGlobal::iMaxNodeCount = SimpleObjectPollGlobal::kNormalNodeCount;
}

}  // namespace

void InstallCleanUp() { GCController::Install({.collect = Collect, .limit = Limit, .restore = Restore}); }
