#pragma once

#include <benchmark/benchmark.h>

/// How often the calling thread has used `new`.
int64_t AllocationsSoFar();

/// Reports the calling thread's uses of `new` during its scope as the counter "allocations", per iteration. Make one
/// just before the benchmark's loop.
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state);
  AllocationCounter(const AllocationCounter&) = delete;
  ~AllocationCounter();

 private:
  benchmark::State& m_state;
  int64_t m_first;
};
