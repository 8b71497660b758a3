#pragma once

#include <coroutine>
#include <exception>

#include "base/any.h"

namespace tarvek {

/// Work that `CoroutineMgr` advances step by step. A C++ coroutine that returns a reference to one is one:
///
///     Ref<StepSequence> Blink() { Hide(); co_yield CoroutineMgr::WaitForSeconds(2.f); Show(); co_yield 3; }
class NATIVE StepSequence : public Object {
 public:
  /// Takes one step, and gives what it yields; nothing once the sequence has ended.
  virtual std::optional<Any> MoveNext() = 0;
};

class NATIVE CoroutineSequence final : public StepSequence {
 public:
  struct Promise {
    Ref<StepSequence> get_return_object() { return New<CoroutineSequence>(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always yield_value(Any value) {
      yielded = std::move(value);
      return {};
    }
    template <class T>
    requires std::is_class_v<T> std::suspend_always yield_value(const T& value) { return yield_value(Any::Of(value)); }

    std::optional<Any> yielded;
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<Promise>;

  explicit CoroutineSequence(Handle handle) : m_handle(handle) {}
  ~CoroutineSequence() override { m_handle.destroy(); }

  std::optional<Any> MoveNext() override {
    if (!m_handle.done()) m_handle.resume();
    Promise& promise = m_handle.promise();
    if (promise.error) std::rethrow_exception(std::exchange(promise.error, nullptr));
    return std::exchange(promise.yielded, std::nullopt);
  }

 private:
  Handle m_handle;
};

}  // namespace tarvek

template <class... A>
struct std::coroutine_traits<Ref<tarvek::StepSequence>, A...> {
  using promise_type = tarvek::CoroutineSequence::Promise;
};
