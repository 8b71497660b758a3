#pragma once

#include "core/config/system_setting.h"
#include "core/core_run.h"
#include "core/frame/custom_timer.h"
#include "core/frame/thread_pool_manager.h"
#include "core/frame/updater_manager.h"
#include "core/io/file_system.h"
#include "core/log/log_system_manager.h"
#include "core/memory/memory_allocator.h"
#include "support/test_engine.h"

/// A `TestEngine` with the core services running, for tests of `core` and of the libraries that build on it. Set
/// `GlobalConfig` values for the log before making one.
class CoreServices : public TestEngine {
 public:
  template <class... A>
  explicit CoreServices(A... engineArguments) : TestEngine(engineArguments...) {
    SystemSetting::set_AppPath(appFiles.path() + "/");
    SystemSetting::set_DataPath(data.path() + "//");
    FileSystem::Instance().set_DataPath(SystemSetting::DataPath());
    UpdaterManager::Install();
    LogSystemManager::Instance().Init();
    CustomTimerController::Instance().Init();
    ThreadPoolManager::Instance().Init();
    Memory::MemoryAllocator::Instance().Init();
  }
  /// Ends the run as the client's quit does.
  ~CoreServices() {
    ThreadPoolManager::Instance().Shutdown();
    EndCoreRun();
  }
};
