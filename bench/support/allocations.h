#pragma once

#include <benchmark/benchmark.h>

/// How often the calling thread has used `new`.
int64_t AllocationsSoFar();
/// With `WAYFARER_ALLOCATION_TRACES` set to a file's path, notes the call stack of each use of `new` by the calling
/// thread while on; each time it is turned on starts a new period, numbered from 0.
void TraceAllocations(bool on);
/// Writes the stacks noted so far to that file: a line "TRACE period" before each, then a line for each caller, which
/// `c++filt` makes readable.
void WriteAllocationTraces();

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
