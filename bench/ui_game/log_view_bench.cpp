#include <benchmark/benchmark.h>

#include "support/allocations.h"
#include "support/core_services.h"
#include "support/shared_fixture.h"
#include "ui/game/debug/debug_view.h"
#include "ui/game/debug/log_view.h"

namespace {

/// The messages of a while of play.
struct LogTraffic {
  void Arrive(DebugUI::LogView& view, int i) const {
    view.AddLogData(message, i % 10 ? none : stack, i % 7 ? Engine::LogType::Log : Engine::LogType::Error);
  }
  /// As after a while of play: every record has held the longest message once, and the tab is full.
  void Fill(DebugUI::LogView& view) const {
    for (int i = 0; i < 200; ++i) view.AddLogData(message, stack, Engine::LogType::Log);
    for (int i = 0; i < 200; ++i) Arrive(view, i);
  }
  /// Frames with the traffic and then without, as the first repetitions of its benchmarks run them, so that a fixture
  /// made again, as a shuffled order makes it, is as warm as the first one was when a frame is counted.
  template <class Tab>
  void Warm(Tab& tab, DebugUI::LogView& view) const {
    for (int frame = 0; frame < kWarmFrames; ++frame) {
      if (frame % 3 != 2) Arrive(view, frame);
      tab.RunFrames();
    }
    tab.RunFrames(kWarmFrames);
  }

  /// Two seconds of frames: twenty refreshes of the tab.
  static constexpr int kWarmFrames = 120;

  const std::string message = std::string(120, 'm') + " 旅人的消息";
  const std::string none;
  const std::string stack = "at Logic.Tick (Logic/Tick.lua:12)\nat Logic.Frame (Logic/Frame.lua:40)";
};

/// The log tab shown and full, as after a while of play.
struct ShownLogTab : CoreServices, LogTraffic {
  ShownLogTab() {
    view->Show();
    view->OnErrorClick();  // every message is shown, not only errors
    Fill(*view);
    Warm(*this, *view);
  }

  Ref<DebugUI::LogView> view = New<DebugUI::LogView>();
};

/// The debug window built, shown and expanded on its log tab, full.
struct OpenDebugWindow : CoreServices, LogTraffic {
  OpenDebugWindow() {
    DebugUI::DebugView::Instance().Init().Show().Expand();
    view().OnErrorClick();
    Fill(view());
    Warm(*this, view());
  }

  /// The window lasts for the process: it goes back hidden, collapsed and empty, as the next fixture first finds it,
  /// and is counted in no other benchmark's frames.
  ~OpenDebugWindow() {
    view().OnErrorClick();
    view().OnClearClick();
    DebugUI::DebugView::Instance().Collapse();
    DebugUI::DebugView::Instance().Hide();
  }

  static DebugUI::LogView& view() { return *DebugUI::DebugView::Instance().logView(); }
};

/// One frame at 60 frames a second with 100 messages a second arriving: the messages, the frame, and the tab's
/// refresh every 0.1 s of game time.
template <class Tab>
void Frame(benchmark::State& state, Tab& tab, DebugUI::LogView& view) {
  int frame = 0;
  const bool withTraffic = state.range(0) != 0;
  const AllocationCounter allocations(state);
  for (auto _ : state) {
    if (withTraffic && frame % 3 != 2) tab.Arrive(view, frame);  // two of every three frames
    tab.RunFrames();
    ++frame;
  }
}

void LogTabFrame(benchmark::State& state) {
  ShownLogTab& tab = SharedFixture<ShownLogTab>();
  Frame(state, tab, *tab.view);
}
BENCHMARK(LogTabFrame)->ArgName("messages")->Arg(0)->Arg(1);

/// The same with the window's text control taking the text at each refresh.
void DebugWindowLogTabFrame(benchmark::State& state) {
  OpenDebugWindow& window = SharedFixture<OpenDebugWindow>();
  Frame(state, window, OpenDebugWindow::view());
}
BENCHMARK(DebugWindowLogTabFrame)->ArgName("messages")->Arg(0)->Arg(1);

}  // namespace
