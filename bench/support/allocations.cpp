#include "support/allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int64_t s_allocations = 0;

}  // namespace

void* operator new(size_t size) {
  ++s_allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept { std::free(memory); }

int64_t AllocationsSoFar() { return s_allocations; }

AllocationCounter::AllocationCounter(benchmark::State& state) : m_state(state), m_first(s_allocations) {}

AllocationCounter::~AllocationCounter() {
  const auto made = static_cast<double>(s_allocations - m_first);
  m_state.counters["allocations"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
}
