#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "base/delegate.h"
#include "core/core_singleton.h"

/// Runs work in the background, and brings its results back to the main thread. Any thread may call it. An exception
/// ends only the task or action that threw it, and is logged. One whose target is gone by its turn is skipped: use an
/// owning bind, or capture a `Ref`, where that must not happen.
class ThreadPoolManager final : public CoreSingleton<ThreadPoolManager> {
 public:
  static constexpr int c_iMaxThreads = 8;

  /// Registers the per-frame step that runs the posted actions, and takes tasks again after a `Shutdown`.
  void Init();

  /// Waits while `c_iMaxThreads` tasks are under way. A task that starts another never waits: the new one is queued.
  /// What the task captured is freed on the worker.
  void RunAsync(Action task);
  /// The action runs in the next step. One that is posted during a step waits for the one after it.
  void QueueOnMainThread(Action action);

  /// Waits for the tasks under way, refuses new ones, and drops the actions that were posted. Main thread only.
  void Shutdown();
  /// A long task should look at this now and then, and end early.
  bool IsShuttingDown() const;

 private:
  friend CoreSingleton;
  class Workers;

  ThreadPoolManager();
  ~ThreadPoolManager() override;
  void Update();
  void TakePosted();

  std::unique_ptr<Workers> m_workers;

  std::mutex m_actionsLock;
  std::vector<Action> m_Actions;
  std::vector<Action> m_currentActions;  ///< main thread only
};
