#include <benchmark/benchmark.h>

#include <fstream>

#include "engine/controls/canvas/canvas.h"
#include "engine/controls/events/event_system.h"
#include "support/allocations.h"
#include "support/test_canvas.h"
#include "ui/framework/core/iu.h"
#include "ui/widgets/container/m_canvas.h"
#include "ui/widgets/container/m_panel.h"
#include "ui/widgets/graphic/m_image.h"

namespace {

constexpr int kPanels = 20;
constexpr int kGraphics = 1000;

/// A 640 x 400 screen of twenty panels on one layer, each with fifty image widgets in a grid; every other panel is
/// hidden by layer, as closed windows are kept.
struct PanelScreen {
  PanelScreen() : screen(Engine::Options::Display::None, 640, 400) {
    IU::InstMgrs();
    screen.root->AddComponent<UI::MUI::MCanvas>();
    layer = Under<UI::MUI::MLayer>("Layer", screen.root);
    for (int p = 0; p < kPanels; ++p) {
      const Ref<UI::MUI::MPanel> panel = Under<UI::MUI::MPanel>("Panel", &layer->node());
      panel->set_localSortOrder(p * 10);
      for (int i = 0; i < kGraphics / kPanels; ++i) {
        const Rect place(static_cast<float>(i % 10 * 64), static_cast<float>(i / 10 * 80), 60, 76);
        screen.Add<Engine::Image>(place, &panel->node())->node().AddComponent<UI::MUI::MImage>();
      }
      if (p % 2 == 1) panel->set_visible(false);
    }
    screen.RunFrames(3);
  }

  template <class T>
  static Ref<T> Under(const std::string& name, const Ref<Engine::Node>& parent) {
    const Ref<Engine::Node> node = New<Engine::Node>(name, *parent);
    node->set_layer(Engine::Layers::UI);
    Engine::RectTransform::Of(*node).Place(Vector2::zero, Vector2::zero, Vector2(640, 400));
    return node->AddComponent<T>();
  }

  TestCanvas screen;
  Ref<UI::MUI::MLayer> layer;
};

/// Frames in which nothing changes: no graphic may build its mesh again.
void IdlePanelScreenFrame(benchmark::State& state) {
  PanelScreen panels;
  const int64_t rebuilds = Engine::Canvas::meshRebuilds();
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) panels.screen.RunFrames();
  }
  state.counters["rebuilds"] = benchmark::Counter(static_cast<double>(Engine::Canvas::meshRebuilds() - rebuilds),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(IdlePanelScreenFrame)->Unit(benchmark::kMicrosecond);

/// What a press finds under the pointer on that screen, the hidden panels included in the search.
void HitTestPanelScreen(benchmark::State& state) {
  PanelScreen panels;
  const Vector2 at(100, 100);
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) benchmark::DoNotOptimize(Engine::EventSystem::Raycast(at));
  }
}
BENCHMARK(HitTestPanelScreen)->Unit(benchmark::kMicrosecond);

constexpr int kPanelWidgets = 500;

/// The process's resident memory in KiB.
double ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4.;
}

/// A window's template, in no scene: a panel of 500 image widgets in a grid of 25 columns.
Ref<Engine::Node> PanelTemplate() {
  const Ref<Engine::Node> root = New<Engine::Node>(Engine::Node::Detached{}, "Window");
  root->set_layer(Engine::Layers::UI);
  Engine::RectTransform::Of(*root).Place(Vector2::zero, Vector2::zero, Vector2(640, 400));
  root->AddComponent<UI::MUI::MPanel>();
  for (int i = 0; i < kPanelWidgets; ++i) {
    const Ref<Engine::Node> item = New<Engine::Node>("Icon", *root);
    item->set_layer(Engine::Layers::UI);
    Engine::RectTransform::Of(*item).Place(Vector2::zero, Vector2(static_cast<float>(i % 25 * 25), i / 25 * 20.f),
                                           Vector2(24, 19));
    item->AddComponent<Engine::Image>();
    item->AddComponent<UI::MUI::MImage>();
  }
  return root;
}

/// Opening a window (clone the template under the layer, wake it, draw its first frame) and closing it again. The
/// counter "rss_growth_kib" is how much resident memory grew over the timed opens, after ten untimed ones.
void OpenAndCloseAPanel(benchmark::State& state) {
  PanelScreen panels;
  const Ref<Engine::Node> window = PanelTemplate();
  const auto openAndClose = [&] {
    const Ref<UI::MUI::MUIBase> panel = window->GetComponent<UI::MUI::MPanel>()->CloneUI(panels.layer, "Open");
    panels.screen.RunFrames();
    panel->Dispose();
    panels.screen.RunFrames();
  };
  for (int warm = 0; warm < 10; ++warm) openAndClose();
  const double before = ResidentKiB();
  for (auto _ : state) openAndClose();
  state.counters["rss_growth_kib"] = ResidentKiB() - before;
}
BENCHMARK(OpenAndCloseAPanel)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
