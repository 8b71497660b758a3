#include "engine/assets/internal/job.h"

#include <condition_variable>
#include <deque>
#include <thread>
#include <vector>

namespace Engine {

namespace {

/// Enough to overlap a large model with the files around it, and few enough to leave a phone its frame rate.
constexpr size_t kWorkerCount = 2;

struct Pool {
  static Pool& Instance() {
    static auto& pool = *new Pool;
    return pool;
  }

  void Work() {
    std::unique_lock lock(mutex);
    while (true) {
      wake.wait(lock, [this] { return stopping || !tasks.empty(); });
      if (stopping) return;
      const std::function<void()> task = std::move(tasks.front());
      tasks.pop_front();
      lock.unlock();
      task();
      lock.lock();
    }
  }

  std::vector<std::thread> threads;  ///< the main thread's alone
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> tasks;
  bool stopping = false;
};

}  // namespace

void DecodeWorkers::Post(std::function<void()> task) {
  Pool& pool = Pool::Instance();
  while (pool.threads.size() < kWorkerCount) pool.threads.emplace_back(&Pool::Work, &pool);
  std::lock_guard lock(pool.mutex);
  pool.tasks.push_back(std::move(task));
  pool.wake.notify_one();
}

void DecodeWorkers::Stop() {
  Pool& pool = Pool::Instance();
  {
    std::lock_guard lock(pool.mutex);
    pool.stopping = true;
    pool.tasks.clear();
    pool.wake.notify_all();
  }
  for (std::thread& thread : pool.threads) thread.join();
  pool.threads.clear();
  pool.stopping = false;
}

}  // namespace Engine
