/*
 * Measures the cost of asking for a bundle that has already been loaded. Every bundle is first
 * requested once and waited for; the timed loop then requests the models again in turn, with the
 * same callback.
 */
#include <benchmark/benchmark.h>

#include "resource/load/async_load_interface.h"
#include "support/bundle_services.h"

namespace {

/// A request for a model with one dependency, among a thousand loaded bundles.
void LoadWhatIsLoaded(benchmark::State& state) {
  BundleServices services;
  std::vector<Engine::PackedBundle> bundles{PackBundle("paint", {{"red.png", PlainPng(255, 0, 0)}})};
  for (int i = 0; i < 1000; ++i) {
    bundles.push_back(
        PackBundle(fmt::format("models/monsters/wolf_{}", i),
                   {{"wolf.node.json", "{}"},
                    {"fur.material.json", R"({"shader": "Standard", "values": {"_MainTex": "@paint:red.png"}})"}}));
  }
  services.Install("scene/", bundles);

  size_t arrived = 0;
  const std::string root = "scene/";
  // Counts arrivals; the count is at least 1 after the increment, so it returns true.
  const ResourceLoad::OnSuccess keep = [&](auto&, auto&, auto&) { return ++arrived > 0; };
  const auto load = [&](const std::string& name) {
    ResourceLoad::AsyncLoadInterface::Instance().LoadResource(root, name, "", &TypeOf<Engine::Node>(), 0, keep);
  };
  for (const Engine::PackedBundle& bundle : bundles) load(bundle.name);
  if (!services.RunUntil([&] { return arrived == bundles.size(); })) return state.SkipWithError("they did not load");

  size_t next = 0;
  // Skips "paint" at index 0 and goes round the 1000 models: next = 0 and next = 1000 both ask for
  // wolf_0.
  for (auto _ : state) load(bundles[1 + next++ % 1000].name);
}
BENCHMARK(LoadWhatIsLoaded)->Iterations(2'000'000);

}  // namespace
