/*
 * Times whole canvas frames of two screens, one where nothing changes and one where every label
 * moves in each frame. Each benchmark fills a TestCanvas and hands it to RunScreen with a
 * callback, which runs before each measured frame. Both are registered twice, without a display
 * and offscreen.
 */
#include <benchmark/benchmark.h>

#include "engine/controls/text/label.h"
#include "engine/render/pipeline/render_stats.h"
#include "engine/render/texture/texture_2d.h"
#include "support/allocations.h"
#include "support/test_canvas.h"

namespace Engine {
namespace {

// Forty cells to a row, so index 41 lands at (16, 16). Cells are 60 wide but only 16 apart, so
// neighbours in a row overlap.
Rect Cell(int index) { return {index % 40 * 16.f, index / 40 * 16.f, 60.f, 16.f}; }

/// Whole frames, with the mouse resting on the canvas. Without a context nothing is painted, and no draw is counted.
template <class F>
void RunScreen(benchmark::State& state, TestCanvas& screen, const F& change) {
  TestInput::MoveMouse({20, 20});
  screen.RunFrames(3);
  // Read after the three warm-up frames, so "rebuilds" leaves out the first build of the meshes.
  // It is the total over all iterations, not a figure for each frame.
  const int64_t rebuilds = Canvas::meshRebuilds();
  {
    AllocationCounter allocations(state);
    for (auto _ : state) {
      change();
      screen.RunFrames();
    }
  }
  state.counters["rebuilds"] = Canvas::meshRebuilds() - rebuilds;
  state.counters["draws"] = RenderStats::drawCalls();
}

/// 1,000 images of ten sprites from one texture.
void IdleScreen(benchmark::State& state, Options::Display display) {
  TestCanvas screen(display, 640, 400);
  const auto sheet = New<Texture2D>(160, 16);
  std::vector<Ref<Sprite>> sprites;
  for (int i = 0; i < 10; ++i) sprites.push_back(New<Sprite>(*sheet, Rect(i * 16, 0, 16, 16), Vector2::zero));
  for (int i = 0; i < 1000; ++i) screen.Add<Image>(Cell(i))->set_sprite(sprites[i % 10]);
  RunScreen(state, screen, [] {});
}
BENCHMARK_CAPTURE(IdleScreen, prepared, Options::Display::None)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IdleScreen, drawn, Options::Display::Offscreen)->Unit(benchmark::kMicrosecond);

void MovingTexts(benchmark::State& state, Options::Display display) {
  TestCanvas screen(display, 640, 400);
  for (int i = 0; i < 300; ++i) screen.Add<Label>(Cell(i))->set_text("旅人" + std::to_string(i));
  float step = 3.f;
  RunScreen(state, screen, [&] {
    // The sign flips before use, so the labels go 3 to the left, then 3 back, and never drift off
    // the screen.
    step = -step;
    for (const Ref<Node>& node : screen.root->children()) {
      RectTransform& rect = RectTransform::Of(*node);
      rect.set_anchoredPosition(rect.anchoredPosition() + Vector2(step, 0.f));
    }
  });
}
BENCHMARK_CAPTURE(MovingTexts, prepared, Options::Display::None)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MovingTexts, drawn, Options::Display::Offscreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Engine
