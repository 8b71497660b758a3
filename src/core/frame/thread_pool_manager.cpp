/*
 * Runs tasks on up to eight background threads and hands follow-up actions back to the main
 * thread. `RunAsync` queues a task for `Workers`, whose threads take tasks oldest first;
 * `QueueOnMainThread` collects actions that `Update` runs as a per-frame step. Tasks and actions
 * have separate locks, and neither is held while a task or action runs.
 */
#include "core/frame/thread_pool_manager.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <thread>

#include "core/core_global.h"
#include "engine/platform/log.h"

namespace {

thread_local bool t_isWorker = false;

void RunGuarded(const Action& action) {
  Engine::Guarded([&] { action.TryInvoke(); });
}

}  // namespace

/// The threads, started as they are needed.
class ThreadPoolManager::Workers {
 public:
  void Run(Action task) {
    std::unique_lock lock(m_lock);
    // A worker must not wait here: if all eight running tasks did, none could finish and free a
    // slot.
    if (!t_isWorker) m_slotFreed.wait(lock, [this] { return m_unfinished < c_iMaxThreads; });
    if (m_stopping) return;
    m_tasks.push_back(std::move(task));
    ++m_unfinished;
    // With two threads and a third unfinished task, a third thread starts; once there are eight,
    // tasks share them.
    if (std::ssize(m_threads) < std::min(m_unfinished, c_iMaxThreads)) m_threads.emplace_back([this] { Work(); });
    m_taskAdded.notify_one();
  }

  /// Takes tasks again after a stop.
  void Reopen() {
    std::lock_guard lock(m_lock);
    m_stopping = false;
  }

  void Stop() {
    std::unique_lock lock(m_lock);
    m_stopping = true;
    // Taking the list under the lock leaves a second `Stop` nothing to join. The joins need the
    // lock released, as the workers take it to finish.
    std::vector<std::thread> threads = std::exchange(m_threads, {});
    lock.unlock();
    m_taskAdded.notify_all();
    for (std::thread& thread : threads) thread.join();
  }

  bool stopping() const { return m_stopping; }

 private:
  void Work() {
    t_isWorker = true;
    std::unique_lock lock(m_lock);
    for (;;) {
      m_taskAdded.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
      // Empty here means stopping, so tasks that were already queued still run before the thread
      // ends.
      if (m_tasks.empty()) return;
      Action task = std::move(m_tasks.front());
      m_tasks.pop_front();

      lock.unlock();
      // The temporary frees the task's captures before the lock is taken again.
      RunGuarded(std::exchange(task, nullptr));
      lock.lock();

      --m_unfinished;
      m_slotFreed.notify_all();
    }
  }

  std::mutex m_lock;
  std::condition_variable m_taskAdded;
  std::condition_variable m_slotFreed;
  std::deque<Action> m_tasks;
  std::vector<std::thread> m_threads;
  int m_unfinished = 0;  ///< queued or running
  std::atomic<bool> m_stopping = false;
};

ThreadPoolManager::ThreadPoolManager() : m_workers(std::make_unique<Workers>()) {
  // For programs that end without the client's quit steps.
  std::atexit([] { Instance().m_workers->Stop(); });
}

ThreadPoolManager::~ThreadPoolManager() = default;

void ThreadPoolManager::Init() {
  m_workers->Reopen();
  CoreGlobal::RegisterUpdate({this, &ThreadPoolManager::Update}, "ThreadPoolManager");
}

void ThreadPoolManager::RunAsync(Action task) { m_workers->Run(std::move(task)); }

void ThreadPoolManager::QueueOnMainThread(Action action) {
  std::lock_guard lock(m_actionsLock);
  m_Actions.push_back(std::move(action));
}

void ThreadPoolManager::Shutdown() {
  // The workers end first, so none of their tasks can post an action after the list is emptied.
  m_workers->Stop();
  TakePosted();
  m_currentActions.clear();
}

bool ThreadPoolManager::IsShuttingDown() const { return m_workers->stopping(); }

void ThreadPoolManager::Update() {
  TakePosted();
  for (size_t i = 0; i < m_currentActions.size(); ++i) RunGuarded(m_currentActions[i]);
  m_currentActions.clear();
}

void ThreadPoolManager::TakePosted() {
  std::lock_guard lock(m_actionsLock);
  // Relies on `m_currentActions` being empty, or finished actions would go back into the queue.
  m_currentActions.swap(m_Actions);
}
