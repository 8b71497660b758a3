/*
 * Runs coroutines across frames by polling. Each `co_await` records what to wait for in the
 * promise, and `Routine::Step` resumes the coroutine once `WaitIsOver` finds all of it met. An
 * awaited routine is stepped through the one that waits, so a single call drives the whole chain.
 */
#include "engine/scene/routine.h"

#include "engine/platform/log.h"
#include "engine/scene/time.h"

namespace Engine {

Routine::~Routine() {
  if (m_handle) m_handle.destroy();
}

// Loops because a new wait may already be over, as when an awaited routine ends in its first step.
// `stopped` is a reference, so that a stop made during the step is seen.
bool Routine::Step(const bool& stopped) {
  while (*this && m_handle.promise().WaitIsOver(stopped) && !stopped) m_handle.resume();
  if (*this) return true;
  if (m_handle) m_handle.promise().Rethrow();
  return false;
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  m_frame = Time::frameCount() + 1;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(GameSeconds wait) {
  m_gameTime = Time::preciseTime() + wait.seconds;
  // The frame is waited for as well, so even 0 seconds last until the next one.
  return await_transform(NextFrame{});
}

std::suspend_always Routine::promise_type::await_transform(RealSeconds wait) {
  m_realTime = Time::preciseRealtime() + wait.seconds;
  return await_transform(NextFrame{});
}

std::suspend_always Routine::promise_type::await_transform(Ref<Operation> operation) {
  m_operation = std::move(operation);
  return await_transform(NextFrame{});
}

Routine::promise_type::Resumption Routine::promise_type::await_transform(Routine other) {
  m_awaited = std::move(other);
  return {{}, this};
}

bool Routine::promise_type::WaitIsOver(const bool& stopped) {
  try {
    if (m_awaited.Step(stopped)) return false;
  } catch (const std::exception&) {
    // Kept until `Resumption` throws it at the `co_await`, where the waiting routine can catch it.
    m_error = std::current_exception();
  }
  m_awaited = Routine();

  if (Time::frameCount() < m_frame || Time::preciseTime() < m_gameTime) return false;
  if (m_realTime > 0.0 && Time::preciseRealtime() < m_realTime) return false;
  if (m_operation && !m_operation->isDone()) return false;
  m_realTime = 0.0;
  m_operation = nullptr;
  return true;
}

void Routine::promise_type::Rethrow() {
  // Emptied as it is thrown, so that a caught exception does not come out again at the end.
  if (m_error) std::rethrow_exception(std::exchange(m_error, nullptr));
}

void RunningRoutine::Stop() {
  m_done = true;
  // A coroutine cannot be destroyed while it runs; `Step` calls this again afterwards.
  if (!m_stepping) m_routine = Routine();
}

void RunningRoutine::Step() {
  if (m_done) return;
  bool goesOn = false;
  m_stepping = true;
  Guarded([&] { goesOn = m_routine.Step(m_done); });
  m_stepping = false;
  if (!goesOn || m_done) Stop();
}

}  // namespace Engine
