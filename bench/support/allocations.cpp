/*
 * Replaces the global new and delete so that each thread counts its own allocations and can also
 * record the call stack of each one. TraceAllocations prepares a fixed buffer and switches
 * recording on, operator new fills it through Note, and WriteAllocationTraces prints it.
 * AllocationCounter works without tracing: it subtracts two readings of the same count.
 */
#include "support/allocations.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

thread_local int64_t s_allocations = 0;

/// The call stacks of the allocations made while tracing, kept in memory of malloc's until they are written.
struct Trace {
  static constexpr int kDepth = 40;
  void* frames[kDepth];
  int depth;
  int period;
};
constexpr int kMostTraces = 20000;
Trace* s_traces = nullptr;
int s_traceCount = 0;
int s_period = -1;
thread_local bool s_tracing = false;

const char* TraceFile() {
  static const char* const path = std::getenv("WAYFARER_ALLOCATION_TRACES");
  return path;
}

// Relies on operator new's condition for a free slot, and on s_tracing being set only once
// s_traces exists.
void Note() {
  s_tracing = false;  // what the unwinder allocates is not traced
  Trace& trace = s_traces[s_traceCount++];
  trace.depth = backtrace(trace.frames, Trace::kDepth);
  trace.period = s_period;
  s_tracing = true;
}

}  // namespace

void* operator new(size_t size) {
  ++s_allocations;
  if (s_tracing && s_traceCount < kMostTraces) Note();
  // malloc may answer a request for zero bytes with null, which would be taken for a failure here.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept { std::free(memory); }

int64_t AllocationsSoFar() { return s_allocations; }

void TraceAllocations(bool on) {
  if (!TraceFile()) return;
  if (!s_traces) {
    s_traces = static_cast<Trace*>(std::malloc(sizeof(Trace) * kMostTraces));
    void* frames[2];
    backtrace(frames, 2);  // loads the unwinder before anything is traced
  }
  if (on) ++s_period;
  // Stays off when malloc gave no buffer.
  s_tracing = on && s_traces;
}

void WriteAllocationTraces() {
  const char* path = TraceFile();
  if (!path || !s_traces) return;
  const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0) return;
  for (int i = 0; i < s_traceCount; ++i) {
    char line[32];
    const int length = std::snprintf(line, sizeof(line), "TRACE %d\n", s_traces[i].period);
    if (write(file, line, length) != length) break;
    backtrace_symbols_fd(s_traces[i].frames, s_traces[i].depth, file);
  }
  close(file);
}

AllocationCounter::AllocationCounter(benchmark::State& state) : m_state(state), m_first(s_allocations) {}

AllocationCounter::~AllocationCounter() {
  // Read before the counters map is touched, as inserting an entry may itself use new. 500 uses
  // over 100 iterations are reported as 5.
  const auto made = static_cast<double>(s_allocations - m_first);
  m_state.counters["allocations"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
}
