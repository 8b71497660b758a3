#include <benchmark/benchmark.h>

#include "engine/controls/canvas/canvas.h"
#include "engine/render/pipeline/render_stats.h"
#include "engine/render/texture/texture_2d.h"
#include "support/allocations.h"
#include "support/test_canvas.h"
#include "ui/framework/graphic/u_drawer.h"

namespace {

using namespace UI::UControl;

constexpr int kQuads = 1000;

/// Lets the benchmark build the mesh as the canvas does, without a frame around it.
class ProbeDrawer : public UDrawer {
 public:
  void Build(Engine::VertexBuilder& mesh) {
    mesh.Clear();
    OnPopulateMesh(mesh);
  }
};

/// One pass of a widget that draws 1,000 digits of a ten-digit atlas in a 640 x 400 grid, shifted each time.
void Fill(UDrawer& drawer, float shift) {
  drawer.ClearData();
  for (int i = 0; i < kQuads; ++i) {
    const float x = i % 40 * 16.f + shift, y = i / 40 * 16.f;
    const float u = i % 10 / 10.f;
    drawer.GetNextItem()->SetData({u, 0.f, u + 0.1f, 1.f}, {x, y}, {x, y + 14}, {x + 14, y + 14}, {x + 14, y});
  }
  drawer.Repaint();
}

/// The drawer's own work: the pass and its mesh.
void RedrawDrawerPass(benchmark::State& state) {
  TestCanvas screen(Engine::Options::Display::None, 640, 400);
  const Ref<ProbeDrawer> drawer = screen.Add<ProbeDrawer>({0, 0, 640, 400});
  drawer->set_itemNumWhenClear(kQuads);
  const Ref<Engine::VertexBuilder> mesh = New<Engine::VertexBuilder>();
  Fill(*drawer, 0.f);
  drawer->Build(*mesh);
  float shift = 1.f;
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) {
      Fill(*drawer, shift = -shift);
      drawer->Build(*mesh);
      benchmark::DoNotOptimize(mesh->vertexCount());
    }
  }
  state.counters["vertices"] = mesh->vertexCount();
}
BENCHMARK(RedrawDrawerPass)->Unit(benchmark::kMicrosecond);

/// Whole frames in which the drawer redraws: its pass, the canvas's rebuild and, when drawn, the frame on the screen.
void RedrawDrawerFrame(benchmark::State& state, Engine::Options::Display display) {
  TestCanvas screen(display, 640, 400);
  const Ref<UDrawer> drawer = screen.Add<UDrawer>({0, 0, 640, 400});
  drawer->set_texture(New<Engine::Texture2D>(160, 16));
  drawer->set_itemNumWhenClear(kQuads);
  float shift = 1.f;
  for (int i = 0; i < 3; ++i) {
    Fill(*drawer, shift = -shift);
    screen.RunFrames();
  }
  const int64_t rebuilds = Engine::Canvas::meshRebuilds();
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) {
      Fill(*drawer, shift = -shift);
      screen.RunFrames();
    }
  }
  state.counters["rebuilds"] = benchmark::Counter(static_cast<double>(Engine::Canvas::meshRebuilds() - rebuilds),
                                                  benchmark::Counter::kAvgIterations);
  state.counters["draws"] = Engine::RenderStats::drawCalls();
}
BENCHMARK_CAPTURE(RedrawDrawerFrame, prepared, Engine::Options::Display::None)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RedrawDrawerFrame, drawn, Engine::Options::Display::Offscreen)->Unit(benchmark::kMicrosecond);

/// A frame in which nothing changes, to tell the drawer's share from the frame's own.
void IdleFrame(benchmark::State& state) {
  TestCanvas screen(Engine::Options::Display::Offscreen, 640, 400);
  const Ref<UDrawer> drawer = screen.Add<UDrawer>({0, 0, 640, 400});
  drawer->set_texture(New<Engine::Texture2D>(160, 16));
  Fill(*drawer, 0.f);
  screen.RunFrames(3);
  const AllocationCounter allocations(state);
  for (auto _ : state) screen.RunFrames();
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
