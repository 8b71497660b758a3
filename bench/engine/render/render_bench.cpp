/*
 * Times whole frames of a field of cubes in three ways: prepared without a display, drawn
 * offscreen, and drawn offscreen after static batching. BuildField makes the camera, the sun and
 * the cubes, and returns the parent of the cubes, which is what StaticBatching::Combine takes. The
 * scene is built, combined and run for a few frames before anything is measured.
 */
#include <benchmark/benchmark.h>

#include "engine/render/camera/camera.h"
#include "engine/render/lighting/light.h"
#include "engine/render/mesh/primitives.h"
#include "engine/render/pipeline/render_stats.h"
#include "engine/render/renderer/mesh_renderer.h"
#include "engine/render/renderer/static_batching.h"
#include "engine/scene/node.h"
#include "support/allocations.h"
#include "support/test_engine.h"

namespace Engine {
namespace {

/// 2,500 cubes of ten materials under a sun with shadows, about half of them in view.
Ref<Node> BuildField() {
  const auto eye = New<Node>("Camera");
  eye->set_position({50, 15, 0});
  eye->set_eulerAngles({25, 0, 0});
  eye->AddComponent<Camera>();
  const auto sun = New<Node>("Sun")->AddComponent<Light>();
  sun->node().set_eulerAngles({50, 30, 0});
  sun->set_shadowResolution(LightShadowResolution::Low);

  std::vector<Ref<Material>> materials;
  for (int i = 0; i < 10; ++i) materials.push_back(New<Material>(Material::defaultMaterial()));
  const Ref<Mesh> cube = Primitives::CreateMesh(PrimitiveType::Cube);
  Ref<Node> field = New<Node>("Field");
  for (int i = 0; i < 2500; ++i) {
    const auto node = New<Node>("Cube", *field);
    // A grid of 50 by 50, two units apart: cube 53 stands at (6, 0, 2).
    node->set_position(Vector3(i % 50, 0, i / 50) * 2);
    node->AddComponent<MeshFilter>()->set_sharedMesh(cube);
    // 7 and 10 share no factor, so the cubes of a row take the materials 0, 7, 4, 1 and so on, and
    // any ten in a row use all ten. Neighbours in a row thus never share a material.
    node->AddComponent<MeshRenderer>()->set_sharedMaterial(materials[i * 7 % 10]);
  }
  return field;
}

/// Without a context a frame is culling and draw preparation alone.
void FieldOfCubes(benchmark::State& state, Options::Display display, bool batched) {
  TestEngine engine(display);
  const Ref<Node> field = BuildField();
  if (batched) StaticBatching::Combine(*field);
  engine.RunFrames(3);
  // Shaders compiled in the warm-up frames are left out, so "compilations" shows only those that
  // fell within the measured frames.
  const int compiled = RenderStats::shaderCompilations();
  {
    AllocationCounter allocations(state);
    for (auto _ : state) engine.RunFrames();
  }
  state.counters["draws"] = RenderStats::drawCalls();
  state.counters["compilations"] = RenderStats::shaderCompilations() - compiled;
}
BENCHMARK_CAPTURE(FieldOfCubes, prepared, Options::Display::None, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FieldOfCubes, drawn, Options::Display::Offscreen, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FieldOfCubes, batched, Options::Display::Offscreen, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Engine
