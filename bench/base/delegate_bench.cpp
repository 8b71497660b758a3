#include "base/delegate.h"

#include "support/allocations.h"

namespace {

struct Counter : Object {
  void Add(int amount) { total += amount; }
  int total = 0;
};

void BindAndCallAMember(benchmark::State& state) {
  const auto counter = New<Counter>();
  benchmark::DoNotOptimize(Weak<Counter>(counter));  // the first weak link of a process makes the pool of anchors
  const AllocationCounter allocations(state);
  for (auto _ : state) {
    Delegate<void(int)> add(counter.get(), &Counter::Add);
    benchmark::DoNotOptimize(add);
    add(0);
  }
}
BENCHMARK(BindAndCallAMember);

}  // namespace
