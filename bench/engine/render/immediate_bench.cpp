#include <benchmark/benchmark.h>
#include <imgui.h>

#include <fmt/core.h>

#include "engine/render/immediate/immediate_gui.h"
#include "support/allocations.h"
#include "support/test_canvas.h"

namespace Engine {
namespace {

/// Whole frames of a screen of the usual size with one canvas box, and with a log viewer's panel of 200 lines over it
/// when `lines` is set. Without a context nothing is painted.
void LogPanel(benchmark::State& state, Options::Display display, bool lines) {
  TestCanvas screen(display, 1334, 750);
  screen.AddBox({0, 0, 1334, 750}, nullptr, Color::blue);
  std::vector<std::string> log;
  for (int i = 0; i < 200; ++i)
    log.push_back(fmt::format("[{}] 旅人走过青色的群山，在黄昏时分抵达了城门 {}", i, i * 7));
  const Delegate<void()> panel([&] {
    ImGui::SetNextWindowPos({20, 20});
    ImGui::SetNextWindowSize({900, 600});
    ImGui::Begin("日志");
    for (const std::string& line : log) ImGui::TextUnformatted(line.c_str());
    ImGui::End();
  });
  if (lines) ImmediateGui::AddDrawer(panel);
  TestInput::MoveMouse({400, 400});
  screen.RunFrames(3);
  {
    AllocationCounter allocations(state);
    for (auto _ : state) screen.RunFrames();
  }
  ImmediateGui::RemoveDrawer(panel);
}
BENCHMARK_CAPTURE(LogPanel, preparedWithout, Options::Display::None, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LogPanel, preparedWith, Options::Display::None, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LogPanel, drawnWithout, Options::Display::Offscreen, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LogPanel, drawnWith, Options::Display::Offscreen, true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Engine
