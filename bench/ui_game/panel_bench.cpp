#include <benchmark/benchmark.h>

#include "engine/scene/node.h"
#include "support/bundle_services.h"
#include "support/shared_fixture.h"
#include "ui/game/giu.h"
#include "ui/game/ui_game_res_mgr.h"
#include "ui/game/ui_mgr.h"
#include "ui/widgets/core/m_ui_base.h"

namespace {

constexpr int kWidgets = 500;

/// A panel bundle whose template has a widget on its root and on each of its 500 parts, in rows of ten.
struct PanelBundle : BundleServices {
  PanelBundle() {
    std::string rows;
    for (int row = 0; row < kWidgets / 10; ++row) {
      std::string cells;
      for (int cell = 1; cell < 10; ++cell) {
        cells += fmt::format(R"({}{{"name": "cell{}", "components": [{{"class": "UI.MUI.MUIBase"}}]}})",
                             cell > 1 ? "," : "", cell);
      }
      rows += fmt::format(R"({}{{"name": "row{}", "components": [{{"class": "UI.MUI.MUIBase"}}], "children": [{}]}})",
                          row ? "," : "", row, cells);
    }
    const std::string bag = R"({"components": [{"class": "UI.MUI.MUIBase"}], "children": [)" + rows + "]}";
    const Engine::PackedBundle bundle = PackBundle("ui/bag", {{"bag.node.json", bag}});
    data.Write("Data/" + bundle.name, Text::AsText(bundle.bytes));
    GIU::PreInit();
    parent = New<Engine::Node>("layer");
  }
  /// The UI's resources last for the process: the next fixture reads the bundle again from its own data folder.
  ~PanelBundle() { Forget(); }

  /// The template's widgets, cloned under the layer.
  Ref<UI::MUI::MUIBase> Open() {
    const Ref<Engine::Node> prefab = Cast<Engine::Node>(GIU::resMgr->TryLoadPanelPrefab("ui/bag", "bag"));
    return prefab ? UIMgr::Instance().CLoneUI(prefab, parent, "") : nullptr;
  }
  /// Back to a bundle that nothing has read.
  void Forget() {
    GIU::resMgr->ClearBundle("ui/bag");
    GIU::resMgr->UnLoadBundle("ui/bag");
  }

  Ref<Engine::Node> parent;
};

void Open(benchmark::State& state, bool cold) {
  PanelBundle& panels = SharedFixture<PanelBundle>();
  const Ref<UI::MUI::MUIBase> first = panels.Open();
  const size_t widgets = first ? first->node().GetComponentsInChildren<UI::MUI::MUIBase>().size() : 0;
  if (widgets != kWidgets + 1) return state.SkipWithError(fmt::format("the panel has {} widgets", widgets).c_str());
  first->node().DestroyNow();
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      panels.Forget();
      state.ResumeTiming();
    }
    const Ref<UI::MUI::MUIBase> panel = panels.Open();
    state.PauseTiming();
    panel->node().DestroyNow();
    state.ResumeTiming();
  }
}

/// A synchronous template load from the data folder, then its clone.
void OpenAPanelCold(benchmark::State& state) { Open(state, true); }
BENCHMARK(OpenAPanelCold)->Unit(benchmark::kMillisecond);

/// The template already in memory: the clone, and the look-up before it.
void OpenAPanelWarm(benchmark::State& state) { Open(state, false); }
BENCHMARK(OpenAPanelWarm)->Unit(benchmark::kMillisecond);

}  // namespace
