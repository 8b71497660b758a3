#include "support/allocations.h"
#include "ui/framework/core/iu.h"

namespace {

using namespace UI::UIRes;

/// What a widget does each frame that it compares its skin: read the joined URL.
void ReadAJoinedUrl(benchmark::State& state) {
  const ResUrl url("ui/Item/Icon", "sword_of_the_north", "png");
  benchmark::DoNotOptimize(url.resUrl());
  const AllocationCounter allocations(state);
  for (auto _ : state) benchmark::DoNotOptimize(url.resUrl()->size());
}
BENCHMARK(ReadAJoinedUrl);

/// A skin change: the record of a URL in a registry of 1000 bundles, half of them icons.
void FindARecordByUrl(benchmark::State& state) {
  const auto resMgr = New<UIResMgr>();
  std::vector<ResUrl> urls;
  for (int i = 0; i < 1000; ++i) {
    urls.emplace_back(i % 2 ? "ui/Item/Icon" : "ui/panels/panel" + std::to_string(i), "picture" + std::to_string(i),
                      "png");
    resMgr->GetResData(urls.back());
  }
  const AllocationCounter allocations(state);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(resMgr->GetResData(urls[i++ % urls.size()]));
}
BENCHMARK(FindARecordByUrl);

}  // namespace
