#pragma once

#include <coroutine>

#include "base/delegate.h"

namespace Engine {

/// Work that finishes on some later frame, and is polled until then.
class Operation : public Object {
 public:
  PROPERTY virtual bool isDone() const = 0;
};

// What a routine can `co_await`, besides another `Routine` and a `Ref` to an `Operation`. Each of these takes at least
// until the next frame.

struct NATIVE NextFrame {};
struct NATIVE GameSeconds {
  float seconds;
};
struct NATIVE RealSeconds {
  float seconds;
};

/// A function that runs across frames. Nothing of it runs until it is started on a component, awaited or stepped:
///
///     Routine Door::Close() { co_await GameSeconds{2.f}; Shut(); }
///     StartRoutine(Close());
///
/// Take parameters by value: references do not outlast the first wait.
class NATIVE Routine {
 public:
  class promise_type;

  Routine() = default;
  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(m_handle, other.m_handle);
    return *this;
  }
  ~Routine();

  /// Runs on to its next wait, if the present one is over. False once it has ended. Its exceptions come out here.
  /// Once `stopped` is set, neither it nor a routine that it awaits is resumed again.
  bool Step(const bool& stopped = false);
  explicit operator bool() const { return m_handle && !m_handle.done(); }

 private:
  explicit Routine(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}

  std::coroutine_handle<promise_type> m_handle;
};

class NATIVE Routine::promise_type {
 public:
  /// Lets an exception of an awaited routine continue in the one that waits.
  struct Resumption : std::suspend_always {
    void await_resume() const { promise->Rethrow(); }
    promise_type* promise;
  };

  Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { m_error = std::current_exception(); }

  std::suspend_always await_transform(NextFrame);
  std::suspend_always await_transform(GameSeconds wait);
  std::suspend_always await_transform(RealSeconds wait);
  std::suspend_always await_transform(Ref<Operation> operation);
  /// The other routine starts at once, and this one goes on in the step that ends it.
  Resumption await_transform(Routine other);

 private:
  friend class Routine;

  /// Steps an awaited routine, or looks at the clocks.
  bool WaitIsOver(const bool& stopped);
  void Rethrow();

  int m_frame = 0;
  double m_gameTime = 0.0;
  double m_realTime = 0.0;
  Ref<Operation> m_operation;
  Routine m_awaited;
  std::exception_ptr m_error;
};

/// A routine that was started on a component.
class RunningRoutine final : public Operation {
 public:
  NATIVE explicit RunningRoutine(Routine routine) : m_routine(std::move(routine)) {}

  bool isDone() const override { return m_done; }
  /// No further step runs. A routine may stop itself.
  void Stop();

 private:
  friend class Scheduler;

  void Step();

  Routine m_routine;
  bool m_stepping = false;
  bool m_done = false;
};

}  // namespace Engine
