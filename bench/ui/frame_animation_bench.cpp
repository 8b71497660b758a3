#include <benchmark/benchmark.h>

#include <string>

#include "ui/framework/graphic/f_ani_data.h"

namespace {

using UI::UControl::FAnimation::FAniData;

/// A skin name of `length` dots and then a sheet's grid: every dot could start the grid, and only the last three do.
void ReadSheetNameOfManyDots(benchmark::State& state) {
  const std::string skin = std::string(static_cast<size_t>(state.range(0)), '.') + "4.2.80.png";
  const Engine::Vector4 whole(0.f, 0.f, 1.f, 1.f);
  for (auto _ : state) benchmark::DoNotOptimize(FAniData::TryParseFAniDataByPngUiSkin(skin, whole));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * skin.size()));
  state.SetComplexityN(state.range(0));
}
// Up to ten times the 40 KB that once took half a minute.
BENCHMARK(ReadSheetNameOfManyDots)
    ->ArgName("dots")
    ->RangeMultiplier(10)
    ->Range(4000, 400000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
