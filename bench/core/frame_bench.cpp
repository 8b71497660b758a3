/*
 * Measures two costs of the core services at rest: a frame while many timers wait, and a
 * notification to four listeners that do nothing.
 */
#include <benchmark/benchmark.h>

#include "core/message/notify_base.h"
#include "support/allocations.h"
#include "support/core_services.h"

namespace {

/// A whole frame of the engine, with nothing in it but the driver and the core services.
void DriverFrameWithWaitingTimers(benchmark::State& state) {
  CoreServices core;
  std::vector<Ref<CustomTimer>> timers;
  for (int i = 0; i < state.range(); ++i) {
    // The delay of 1e9 keeps the timers from coming due, so the frames only pay for having them.
    timers.push_back(CustomTimerController::Instance().AddListener([](auto&, auto&) {}, {}, 1e9f));
  }
  core.RunFrames(2);
  {
    // Lives for the loop alone, so that removing the timers is not counted.
    AllocationCounter allocations(state);
    for (auto _ : state) core.RunFrames();
  }
  for (const Ref<CustomTimer>& timer : timers) CustomTimerController::Instance().RemoveListener(timer);
}
BENCHMARK(DriverFrameWithWaitingTimers)->Arg(1000)->Unit(benchmark::kMicrosecond);

void NotifyFourListeners(benchmark::State& state) {
  NotifyBase bus;
  for (int i = 0; i < 4; ++i) bus.AddNotify2("AnimationChanged", [](auto&, auto&) {});
  // Made once, ahead of the counter, so that the loop measures only Notify.
  const Any payload = &bus;
  AllocationCounter allocations(state);
  for (auto _ : state) bus.Notify("AnimationChanged", payload);
}
BENCHMARK(NotifyFourListeners);

}  // namespace
