#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/render/camera/camera.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/render/mesh/primitives.h"
#include "engine/render/pipeline/render_stats.h"
#include "engine/render/renderer/mesh_renderer.h"
#include "engine/scene/node.h"
#include "scene/environment/fog_controller.h"
#include "scene/environment/material_kit_render_back_end.h"
#include "scene/environment/tide_projected_grid.h"
#include "scene/environment/tide_reflection.h"
#include "scene/environment/water_wave_renderer.h"
#include "support/allocations.h"
#include "support/test_engine.h"

namespace {

using namespace Engine;

Ref<MeshRenderer> AddShape(PrimitiveType shape, const Ref<Material>& material, const Vector3& position,
                           const Vector3& scale = Vector3::one) {
  const auto node = New<Node>("Shape");
  node->set_position(position);
  node->set_localScale(scale);
  node->AddComponent<MeshFilter>()->set_sharedMesh(Primitives::CreateMesh(shape));
  const auto renderer = node->AddComponent<MeshRenderer>();
  renderer->set_sharedMaterial(material);
  return renderer;
}

/// A harbour: 1000 crates round a bay with an ocean, its reflection, a wader's ripples and the sun's shadows, seen by
/// one perspective camera. Whole frames, after the first few have made every texture and shader.
void HarbourFrame(benchmark::State& state) {
  TestEngine stage(Options::Display::Offscreen, 512, 512);
  const auto camera = New<Node>("Camera")->AddComponent<Camera>();
  camera->node().set_tag("MainCamera");
  camera->set_farClipPlane(300.f);
  camera->node().set_position({0.f, 6.f, -30.f});
  camera->node().set_eulerAngles({10.f, 0.f, 0.f});
  New<Node>("BackEnd")->AddComponent<RenderCore::MaterialKitRenderBackEnd>();
  const auto sun = New<Node>("Sun")->AddComponent<Light>();
  sun->node().set_eulerAngles({50.f, 30.f, 0.f});
  sun->set_shadows(LightShadows::Soft);
  RenderSettings::set_sun(sun);
  New<Node>("Fog")->AddComponent<FogController>();
  const auto ocean = New<Node>("Ocean")->AddComponent<TOcean::TideOcean>();
  ocean->node().AddComponent<TOcean::TideReflection>();

  const auto crate = New<Material>(Shader::Find("Diffuse"));
  crate->SetColor("_Color", Color(0.6f, 0.45f, 0.3f));
  for (int i = 0; i < 1000; ++i) {
    const float angle = static_cast<float>(i) * 0.37f;
    const float reach = 20.f + static_cast<float>(i % 40);
    AddShape(PrimitiveType::Cube, crate, {reach * std::cos(angle), 0.5f, reach * std::sin(angle)});
  }
  const auto wader = AddShape(PrimitiveType::Cube, crate, {0.f, 0.f, 0.f}, {0.8f, 1.6f, 0.8f});
  wader->node().set_layer(Layers::Find("Hero"));
  const auto water = AddShape(PrimitiveType::Plane, nullptr, {0.f, 0.f, 0.f}, {10.f, 1.f, 10.f});
  water->node().SetActive(false);
  water->node().AddComponent<TOcean::TideProjectedGrid>()->oceanMaterial =
      New<Material>(Shader::Find("TideOcean/Water"));
  const auto ripples = water->node().AddComponent<WaterWaveRenderer>();
  ripples->shader = Shader::Find("Water/WaveStep");
  ripples->shaderWriter = Shader::Find("Water/TrailWriterOpaque");
  ripples->trailer = Ref<Node>(&wader->node());
  water->node().SetActive(true);
  stage.RunFrames(10);
  stage.log.Clear();
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) stage.RunFrames();
  }
  state.counters["draw_calls"] = RenderStats::drawCalls();
}
BENCHMARK(HarbourFrame)->Unit(benchmark::kMillisecond);

}  // namespace
