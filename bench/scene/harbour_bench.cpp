#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/frame/updater_manager.h"
#include "effect/shadow/shadow_projector_controller.h"
#include "engine/render/camera/camera.h"
#include "engine/render/lighting/render_settings.h"
#include "engine/render/mesh/primitives.h"
#include "engine/render/pipeline/graphics.h"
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

Ref<MeshRenderer> AddShape(const Ref<Mesh>& mesh, const Ref<Material>& material, const Vector3& position,
                           const Vector3& scale = Vector3::one) {
  const auto node = New<Node>("Shape");
  node->set_position(position);
  node->set_localScale(scale);
  node->AddComponent<MeshFilter>()->set_sharedMesh(mesh);
  const auto renderer = node->AddComponent<MeshRenderer>();
  renderer->set_sharedMaterial(material);
  return renderer;
}

/// Apart, so that a profiler can count the measured frames alone: `--toggle-collect='*MeasuredFrame*'`.
[[gnu::noinline]] void MeasuredFrame(TestEngine& stage) { stage.RunFrames(); }

/// A harbour: 1000 crates of one model round a bay with an ocean, its reflection, a wader's ripples and shadow, and the
/// sun's shadows, seen by one perspective camera. Whole frames, after the first few have made every texture and shader;
/// the counters say how many cameras render in a frame, and whether a steady frame still makes textures or shaders.
/// Most of the main thread's time is the software driver's: "driver_draws_ms" is the part of it spent inside the
/// driver's draw calls, where it transforms, clips and bins each instance's triangles on the calling thread; the rest
/// of the time is ours, with the driver's state changes, uploads and switches of target.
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
  const Ref<Mesh> crateMesh = Primitives::CreateMesh(PrimitiveType::Cube);
  for (int i = 0; i < 1000; ++i) {
    const float angle = static_cast<float>(i) * 0.37f;
    const float reach = 20.f + static_cast<float>(i % 40);
    AddShape(crateMesh, crate, {reach * std::cos(angle), 0.5f, reach * std::sin(angle)});
  }
  const auto wader = AddShape(crateMesh, crate, {0.f, 0.f, 0.f}, {0.8f, 1.6f, 0.8f});
  wader->node().set_layer(Layers::Find("Hero"));
  const auto water =
      AddShape(Primitives::CreateMesh(PrimitiveType::Plane), nullptr, {0.f, 0.f, 0.f}, {10.f, 1.f, 10.f});
  water->node().SetActive(false);
  water->node().AddComponent<TOcean::TideProjectedGrid>()->oceanMaterial =
      New<Material>(Shader::Find("TideOcean/Water"));
  const auto ripples = water->node().AddComponent<WaterWaveRenderer>();
  ripples->shader = Shader::Find("Water/WaveStep");
  ripples->shaderWriter = Shader::Find("Water/TrailWriterOpaque");
  ripples->trailer = Ref<Node>(&wader->node());
  water->node().SetActive(true);
  Updater::UpdaterManager::Install();
  // A controller of its own: the game's one outlives the engine, and a second run would find the first one's shadow.
  const auto shadow = New<ShadowProjectorController>();
  shadow->init(Layers::MaskOf(Layers::Find("Hero")), Layers::MaskOf(Layers::Water));
  shadow->target = Ref<Node>(&wader->node());
  shadow->set_projectMaterial(New<Material>(Shader::Find("Shadow/Projector")));
  shadow->set_IsActive(true);
  shadow->SetData({52.f, 100.f, 0.f}, 0.5f, 1.f);
  stage.RunFrames(10);
  stage.log.Clear();
  const int textures = RenderStats::textureCreations();
  const int compilations = RenderStats::shaderCompilations();
  double cameraRenders = 0;
  double drawCalls = 0;
  double driverDrawSeconds = 0;
  RenderStats::set_timesDriverDraws(true);
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) {
      MeasuredFrame(stage);
      cameraRenders += RenderStats::cameraRenders();
      drawCalls += RenderStats::drawCalls();
      driverDrawSeconds += RenderStats::driverDrawSeconds();
    }
  }
  RenderStats::set_timesDriverDraws(false);
  // The ripples step every other frame, and with them the trail camera: the engine's clock runs on from one scene to
  // the next, so a single frame's figures would depend on what ran before.
  state.counters["draw_calls"] = benchmark::Counter(drawCalls, benchmark::Counter::kAvgIterations);
  state.counters["camera_renders"] = benchmark::Counter(cameraRenders, benchmark::Counter::kAvgIterations);
  state.counters["driver_draws_ms"] = benchmark::Counter(driverDrawSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["new_textures"] = RenderStats::textureCreations() - textures;
  state.counters["shader_compiles"] = RenderStats::shaderCompilations() - compilations;
  if (const char* folder = std::getenv("WAYFARER_SCREENSHOTS")) {
    Graphics::SaveScreenshot(std::string(folder) + "/harbour.png");
  }
}
BENCHMARK(HarbourFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
