#include <benchmark/benchmark.h>

#include "engine/animation/animator.h"
#include "engine/render/camera/camera.h"
#include "engine/render/lighting/light.h"
#include "engine/render/pipeline/render_stats.h"
#include "support/allocations.h"
#include "support/test_bundles.h"
#include "support/test_engine.h"

namespace Engine {
namespace {

void CollectNodes(const Node& node, std::vector<const Node*>& nodes) {
  nodes.push_back(&node);
  for (const Ref<Node>& child : node.children()) CollectNodes(*child, nodes);
}

/// Apart, so that a profiler can count the measured poses alone: `--toggle-collect='*PoseOnce*'`.
[[gnu::noinline]] void PoseOnce(Animator& animator, std::span<const Node* const> nodes) {
  animator.Evaluate(1.f / 60.f);
  for (const Node* node : nodes) benchmark::DoNotOptimize(&node->localToWorld());
}

/// Samples the running knight and brings the world matrix of each of its nodes up to date.
void OneKnight(benchmark::State& state, bool fading) {
  if (!Knight::IsPresent()) return state.SkipWithError(Knight::kWhyAbsent);
  TestEngine engine;
  const Ref<Node> knight = Knight::LoadTemplate()->Clone();
  Animator& animator = *knight->GetComponent<Animator>();
  animator.Play("Running_A");
  if (fading) animator.CrossFade("Idle", 1e6f);
  animator.Evaluate(0.1f);
  std::vector<const Node*> nodes;
  CollectNodes(*knight, nodes);

  AllocationCounter allocations(state);
  for (auto _ : state) PoseOnce(animator, nodes);
}
BENCHMARK_CAPTURE(OneKnight, running, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OneKnight, fading, true)->Unit(benchmark::kMicrosecond);

/// Apart, so that a profiler can count the measured frames alone: `--toggle-collect='*MeasuredFrame*'`.
[[gnu::noinline]] void MeasuredFrame(TestEngine& engine) { engine.RunFrames(); }

/// Whole frames of 300 running knights, all in view. Without a context that is animation, culling, bone matrices and
/// the sorted draw list; with one, the binding of each draw and the driver as well.
void CrowdOfKnights(benchmark::State& state, Options::Display display) {
  if (!Knight::IsPresent()) return state.SkipWithError(Knight::kWhyAbsent);
  TestEngine engine(display);
  const auto eye = New<Node>("Camera");
  eye->set_position({15, 30, -12});
  eye->LookAt({15, 0, 10});
  eye->AddComponent<Camera>();
  const auto sun = New<Node>("Sun")->AddComponent<Light>();
  sun->node().set_eulerAngles({50, 30, 0});
  sun->set_shadows(LightShadows::None);

  const Ref<Node> model = Knight::LoadTemplate();
  for (int i = 0; i < 300; ++i) {
    const Ref<Node> knight = model->Clone();
    knight->set_position(Vector3(i % 20, 0, i / 20) * 1.5f);
    const auto animator = knight->GetComponent<Animator>();
    animator->set_cullingMode(AnimatorCullingMode::CullUpdateTransforms);
    animator->Play("Running_A", i * 0.013f);
  }
  engine.RunFrames(3);
  {
    AllocationCounter allocations(state);
    for (auto _ : state) MeasuredFrame(engine);
  }
  // Draws are counted where the painter hands them to the driver, after instancing has merged some and the shadow map
  // added others; the draw list that a headless frame still collects and sorts keeps no count of its own, and its
  // entries would not be the same figure. Without a context nothing is painted, so there is no draw to report.
  if (display != Options::Display::None) state.counters["draws"] = RenderStats::drawCalls();
}
BENCHMARK_CAPTURE(CrowdOfKnights, prepared, Options::Display::None)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CrowdOfKnights, drawn, Options::Display::Offscreen)->Unit(benchmark::kMillisecond);

void LoadKnight(benchmark::State& state) {
  if (!Knight::IsPresent()) return state.SkipWithError(Knight::kWhyAbsent);
  TestEngine engine;
  const Bytes packed = PackBundle("model.ab", Knight::Model()).bytes;
  for (auto _ : state) {
    const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(packed);
    benchmark::DoNotOptimize(bundle->LoadAllAssets());
    bundle->Unload(true);
  }
}
BENCHMARK(LoadKnight)->Unit(benchmark::kMillisecond);

void CloneKnight(benchmark::State& state) {
  if (!Knight::IsPresent()) return state.SkipWithError(Knight::kWhyAbsent);
  TestEngine engine;
  const Ref<Node> model = Knight::LoadTemplate();
  for (auto _ : state) model->Clone()->DestroyNow();
}
BENCHMARK(CloneKnight)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Engine
