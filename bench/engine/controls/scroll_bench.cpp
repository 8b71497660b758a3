#include <benchmark/benchmark.h>

#include "engine/controls/events/selectable.h"
#include "engine/controls/graphics/mask.h"
#include "engine/controls/scrolling/scroll_rect.h"
#include "engine/controls/selection/scrollbar.h"
#include "engine/controls/text/label.h"
#include "support/allocations.h"
#include "support/test_canvas.h"

namespace Engine {
namespace {

enum class Clip { Stencil, Rectangle, None };

/// A list of 1,000 rows of 40 units, each a background, a caption and a button, with a scrollbar.
struct LongList {
  LongList(TestCanvas& screen, Clip clip) {
    scroll = screen.AddBox({20, 20, 400, 360})->AddComponent<ScrollRect>();
    const Ref<Node> viewport = screen.AddBox({0, 0, 380, 360}, &scroll->node());
    if (clip == Clip::Stencil) viewport->AddComponent<Mask>()->showMaskGraphic = false;
    if (clip == Clip::Rectangle) viewport->AddComponent<RectMask>();
    RectTransform& content = RectTransform::Of(*New<Node>("Content", *viewport));
    content.Place({0, 1}, Vector2::zero, {380, 40000});
    for (int i = 0; i < 1000; ++i) {
      const Ref<Node> row = screen.AddBox({0, 0, 0, 0}, &content.node());
      RectTransform::Of(*row).Place({0, 1}, {0, -40.f * i}, {380, 38});
      screen.Add<Label>({10, 4, 200, 30}, row)->set_text("Row " + std::to_string(i));
      screen.AddBox({280, 4, 90, 30}, row)->AddComponent<Button>();
    }
    const Ref<Scrollbar> bar = screen.AddBox({380, 0, 20, 360}, &scroll->node())->AddComponent<Scrollbar>();
    bar->set_direction(SlideDirection::BottomToTop);
    bar->set_handle(&RectTransform::Of(*screen.AddBox({0, 0, 0, 0}, &bar->node())));
    scroll->horizontal = false;
    scroll->set_viewport(&RectTransform::Of(*viewport));
    scroll->set_content(&content);
    scroll->set_verticalScrollbar(bar);
    scroll->onValueChanged().AddListener([this](Vector2) { ++changes; });
  }

  /// Keeps it gliding: a new fling when it slows, and back to the top near the end.
  void KeepFlinging() {
    if (scroll->verticalNormalizedPosition() < 0.05f) scroll->set_verticalNormalizedPosition(1.f);
    if (scroll->velocity().y < 500.f) scroll->set_velocity({0.f, 3000.f});
  }

  Ref<ScrollRect> scroll;
  int64_t changes = 0;
};

/// Whole frames of a list that glides on after a fling. Without a context nothing is painted.
void FlingLongList(benchmark::State& state, Clip clip) {
  TestCanvas screen(Options::Display::None, 640, 400);
  LongList list(screen, clip);
  for (int i = 0; i < 600; ++i) list.KeepFlinging(), screen.RunFrames();
  const int64_t changes = list.changes;
  {
    AllocationCounter allocations(state);
    for (auto _ : state) {
      list.KeepFlinging();
      screen.RunFrames();
    }
  }
  state.counters["moved"] = benchmark::Counter(static_cast<double>(list.changes - changes) / state.iterations());
}
BENCHMARK_CAPTURE(FlingLongList, mask, Clip::Stencil)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FlingLongList, rectMask, Clip::Rectangle)->Unit(benchmark::kMicrosecond);
/// Nothing is left out, so every graphic stays in the batches and only moves.
BENCHMARK_CAPTURE(FlingLongList, unclipped, Clip::None)->Unit(benchmark::kMicrosecond);

/// 100 overlapping stacks of graphics nested ten deep, each stack a child of `parent` or of the canvas.
void AddThousandGraphics(TestCanvas& screen, const Ref<Node>& parent = nullptr) {
  for (int i = 0; i < 100; ++i) {
    Ref<Node> stack = screen.AddBox({i % 10 * 60.f, i / 10 * 38.f, 64, 40}, parent);
    for (int depth = 1; depth < 10; ++depth) stack = screen.AddBox({1, 1, 62.f - depth * 2, 38.f - depth * 2}, stack);
  }
  screen.RunFrames(2);
}

Vector2 PointOfStep(int step) { return {static_cast<float>(step * 37 % 600), static_cast<float>(step * 23 % 380)}; }

/// The topmost of 1,000 overlapping graphics, nested ten deep, at points that walk over them.
void HitTestThousandGraphics(benchmark::State& state) {
  TestCanvas screen(Options::Display::None, 640, 400);
  AddThousandGraphics(screen);
  // The first test finds what the canvas holds.
  int step = 0;
  benchmark::DoNotOptimize(EventSystem::Raycast(PointOfStep(step++)));
  {
    AllocationCounter allocations(state);
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Raycast(PointOfStep(step++)));
  }
}
BENCHMARK(HitTestThousandGraphics)->Unit(benchmark::kMicrosecond);

/// The same just after a stack has moved to the bottom, so that each test first finds the canvas's graphics again.
void HitTestThousandGraphicsAfterAChange(benchmark::State& state) {
  TestCanvas screen(Options::Display::None, 640, 400);
  AddThousandGraphics(screen);
  int step = 0;
  benchmark::DoNotOptimize(EventSystem::Raycast(PointOfStep(step++)));
  {
    AllocationCounter allocations(state);
    for (auto _ : state) {
      screen.root->GetChild(screen.root->childCount() - 1).set_siblingIndex(0);
      benchmark::DoNotOptimize(EventSystem::Raycast(PointOfStep(step++)));
    }
  }
}
BENCHMARK(HitTestThousandGraphicsAfterAChange)->Unit(benchmark::kMicrosecond);

/// The same while one stack of ten moves, as an animated control would, or all of them, as in a list that glides.
void HitTestThousandGraphicsWhileTheyMove(benchmark::State& state) {
  TestCanvas screen(Options::Display::None, 640, 400);
  const Ref<Node> layer = New<Node>("Layer", *screen.root);
  RectTransform::Of(*layer).Place(Vector2::zero, Vector2::zero, {640, 400});
  AddThousandGraphics(screen, layer);
  Node& moving = state.range(0) ? *layer : layer->GetChild(55);
  int step = 0;
  benchmark::DoNotOptimize(EventSystem::Raycast(PointOfStep(step++)));
  {
    AllocationCounter allocations(state);
    for (auto _ : state) {
      moving.set_localPosition(moving.localPosition() + Vector3(step % 2 ? 0.5f : -0.5f, 0.f));
      benchmark::DoNotOptimize(EventSystem::Raycast(PointOfStep(step++)));
    }
  }
}
BENCHMARK(HitTestThousandGraphicsWhileTheyMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Engine
