#include <benchmark/benchmark.h>

#include "support/allocations.h"
#include "support/core_services.h"
#include "support/shared_fixture.h"
#include "ui/game/debug/log_view.h"

namespace {

/// The log tab shown and full, as after a while of play.
struct ShownLogTab : CoreServices {
  ShownLogTab() {
    view->Show();
    view->OnErrorClick();  // every message is shown, not only errors
    for (int i = 0; i < 200; ++i) Arrive(i);
  }
  void Arrive(int i) const {
    view->AddLogData(message, i % 10 ? "" : stack, i % 7 ? Engine::LogType::Log : Engine::LogType::Error);
  }

  const std::string message = std::string(120, 'm') + " 旅人的消息";
  const std::string stack = "at Logic.Tick (Logic/Tick.lua:12)\nat Logic.Frame (Logic/Frame.lua:40)";
  Ref<DebugUI::LogView> view = New<DebugUI::LogView>();
};

/// One frame at 60 frames a second with 100 messages a second arriving: the messages, the frame, and the tab's
/// refresh every 0.1 s of game time.
void LogTabFrame(benchmark::State& state) {
  ShownLogTab& tab = SharedFixture<ShownLogTab>();
  int frame = 0;
  const bool withTab = state.range(0) != 0;
  const AllocationCounter allocations(state);
  for (auto _ : state) {
    if (withTab && frame % 3 != 2) tab.Arrive(frame);  // two of every three frames
    tab.RunFrames();
    ++frame;
  }
}
BENCHMARK(LogTabFrame)->ArgName("tab")->Arg(0)->Arg(1);

}  // namespace
