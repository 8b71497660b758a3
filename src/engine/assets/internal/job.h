#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "base/error.h"

namespace Engine {

/// The threads that decode. They start on first use.
class DecodeWorkers {
 public:
  DecodeWorkers() = delete;

  static void Post(std::function<void()> task);
  /// Drops the tasks that have not begun, and joins the threads.
  static void Stop();
};

/// Work that runs once: on a worker after `Start`, or on the first thread that needs its result.
template <class T>
class Job {
 public:
  explicit Job(std::function<T()> work) : m_state(std::make_shared<State>()) { m_state->work = std::move(work); }

  /// A job that is dropped before its turn never runs.
  void Start() const {
    DecodeWorkers::Post([weak = std::weak_ptr(m_state)] {
      if (const auto state = weak.lock()) state->Run();
    });
  }

  bool isDone() const { return m_state->done.load(std::memory_order_acquire); }

  /// Waits for it. What the work threw comes out as a `FormatError`.
  T& Get() const {
    m_state->Run();
    if (!m_state->result) throw FormatError("{}", m_state->error);
    return *m_state->result;
  }

 private:
  struct State {
    void Run() {
      std::lock_guard lock(mutex);
      if (!work) return;
      try {
        result = std::exchange(work, nullptr)();
      } catch (const std::exception& thrown) {
        error = thrown.what();
      }
      done.store(true, std::memory_order_release);
    }

    std::mutex mutex;
    std::function<T()> work;
    std::optional<T> result;
    std::string error;
    std::atomic<bool> done{false};
  };

  std::shared_ptr<State> m_state;
};

}  // namespace Engine
