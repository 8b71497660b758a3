/*
 * Registers the linked types before running the benchmarks, and returns 2 without running any on
 * an unrecognized argument.
 */
#include <benchmark/benchmark.h>

#include "support/shared_fixture.h"

void RegisterLinkedTypes();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  RegisterLinkedTypes();
  benchmark::RunSpecifiedBenchmarks();
  g_sharedFixture.reset();
  benchmark::Shutdown();
  return 0;
}
