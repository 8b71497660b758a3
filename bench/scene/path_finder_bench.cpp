/*
 * Times whole path searches on three kinds of load: the recorded scenarios of a map, a search that
 * cannot reach its goal, and a short detour on a small and a huge grid. Each benchmark builds one
 * finder and reuses it for all its searches, so what is measured is a finder that has already been
 * at work.
 */
#include <benchmark/benchmark.h>

#include "scene/grid/astar_path_finder.h"
#include "scene/grid/astar_raw_data.h"
#include "support/allocations.h"
#include "support/test_grids.h"

namespace {

constexpr int kSteps = AStarRawData::MAX_SEARCH_STEP;

Ref<AStarPathFinder> FinderOn(const BlockFile& file) {
  const auto finder = New<AStarPathFinder>();
  finder->UseGrid(New<CellGrid>(file.width, file.height, file.blocked));
  return finder;
}

/// Whole searches, straightening included, over every scenario of a map.
void Scenarios(benchmark::State& state) {
  const auto map = OutsideMap::Read(OutsideMap::kNames[state.range(0)]);
  if (!map) return state.SkipWithError(OutsideMap::kWhyAbsent);
  const auto finder = FinderOn(map->grid);
  double cells = 0;
  const auto searchAll = [&] {
    for (const auto& [from, to] : map->searches) {
      const bool straight = finder->IsStraightPath(from.x, from.y, to.x, to.y);
      finder->SearchPathCloseEnd(from, to, kSteps);
      // A straight line needs no search, so its closed count would say nothing about this pair.
      if (!straight) cells += finder->closedCount();
    }
  };
  // An untimed round lets the finder's lists grow before allocations are counted; its cells are
  // then dropped.
  searchAll();
  cells = 0;
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) searchAll();
  }
  // An inverted rate, which is seconds per closed cell: 2 seconds for 1,000,000 cells show as 2
  // microseconds.
  state.counters["per_cell"] = {cells, benchmark::Counter::kIsRate | benchmark::Counter::kInvert};
}
BENCHMARK(Scenarios)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// An open field whose goal is walled in: the search runs to its step limit.
void StepLimit(benchmark::State& state) {
  std::vector<std::string> rows(512, std::string(512, '.'));
  // A ring of eight blocked cells round (400, 400), which is itself free and so is not moved
  // toward the start.
  rows[399].replace(399, 3, "###");
  rows[400].replace(399, 3, "#.#");
  rows[401].replace(399, 3, "###");
  const auto finder = FinderOn(DrawGrid(rows));
  for (auto _ : state) finder->SearchPathCloseEnd({10, 10}, {400, 400}, kSteps);
  state.counters["cells"] = finder->closedCount();
}
BENCHMARK(StepLimit)->Unit(benchmark::kMillisecond);

/// The same few steps round one obstacle, on grids of very different sizes.
void ShortSearch(benchmark::State& state) {
  std::vector<std::string> rows(state.range(0), std::string(state.range(0), '.'));
  // Three blocked cells across the direct line, so that a search is really needed.
  rows[4][5] = rows[5][5] = rows[6][5] = '#';
  const auto finder = FinderOn(DrawGrid(rows));
  finder->SearchPathCloseEnd({2, 5}, {8, 5}, kSteps);
  const AllocationCounter allocations(state);
  for (auto _ : state) benchmark::DoNotOptimize(finder->SearchPathCloseEnd({2, 5}, {8, 5}, kSteps));
}
// 256 cells against over 16 million: times that lie far apart would mean that a search pays for
// the grid's size.
BENCHMARK(ShortSearch)->Arg(16)->Arg(4096);

}  // namespace
