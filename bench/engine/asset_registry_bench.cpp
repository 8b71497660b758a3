/*
 * Times a walk over the live assets of four types that adds up their byte sizes. The benchmark
 * first makes the assets and holds a reference to each, so that they stay alive while it runs.
 * Each iteration then asks Asset::FindAll for one type after another.
 */
#include <benchmark/benchmark.h>

#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/texture/texture_2d.h"
#include "support/allocations.h"
#include "support/test_engine.h"

namespace {

using namespace Engine;

/// What the memory tools do twice a second: every live texture, mesh, animation clip and audio clip, with its size.
void MemoryReportOf20000Assets(benchmark::State& state) {
  TestEngine engine;
  std::vector<Ref<Asset>> kept;
  // Each round makes one asset of each of the four types, so 5,000 rounds give 20,000.
  for (int i = 0; i < 5000; ++i) {
    kept.push_back(New<Texture2D>(4, 4));
    const auto mesh = New<Mesh>();
    mesh->set_vertices({Vector3::zero, Vector3::up, Vector3::right});
    kept.push_back(mesh);
    kept.push_back(New<AudioClip>(std::vector<int16_t>(64, 1), 1, 8000));
    kept.push_back(New<AnimationClip>());
  }
  const Type* kinds[] = {&TypeOf<Texture>(), &TypeOf<Mesh>(), &TypeOf<AnimationClip>(), &TypeOf<AudioClip>()};
  const AllocationCounter allocations(state);
  for (auto _ : state) {
    int64_t total = 0;
    for (const Type* kind : kinds) {
      for (const Ref<Asset>& asset : Asset::FindAll(*kind)) total += asset->byteSize();
    }
    // Without a use of the sum, the compiler could drop the additions.
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(MemoryReportOf20000Assets)->Unit(benchmark::kMillisecond);

}  // namespace
