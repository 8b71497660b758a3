#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "support/allocations.h"
#include "ui/framework/core/iu.h"
#include "ui/widgets/styled_widgets.h"

namespace {

using namespace UI::UiCfg;

/// A configuration of a size a game ships: `count` text styles and as many buttons, each with its colours and text.
std::string ConfigurationOf(int count) {
  std::string fonts, buttons;
  for (int i = 0; i < count; ++i) {
    fonts += fmt::format(R"({}{{"cfgID":"f{}","width":"200","height":"40","anchorMinX":"0.5","anchorMaxX":"0.5",
      "fontSize":"{}","rgbStr":"0xFFCC00","uiEffectID":"glow"}})",
                         i ? "," : "", i, 12 + i % 20);
    buttons += fmt::format(R"({}{{"cfgID":"b{}","transitionNum":"1","width":"120","height":"48","scaleOnDown":"1",
      "colorState":{{"normal":"#FFFFFF","highlighted":"#EEEEEE","pressed":"#CCCCCC","disabled":"#808080"}},
      "textCfg":{{"fontSize":"22","rgbStr":"#000000","offsetMinX":"4","alignmentNum":"4"}}}})",
                           i ? "," : "", i);
  }
  return fmt::format(
      R"({{"uiCfgs":{{"uiTypeOptions":{{"fontCfgs":{{"fontCfg":[{}]}},"buttonCfgs":{{"buttonCfg":[{}]}}}}}}}})", fonts,
      buttons);
}

/// Reading the text into records, once at UI start.
void ReadTheConfiguration(benchmark::State& state) {
  const std::string text = ConfigurationOf(static_cast<int>(state.range(0)));
  const AllocationCounter allocations(state);
  for (auto _ : state) benchmark::DoNotOptimize(CfgRecord::ReadFile(text));
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(ReadTheConfiguration)->Arg(100)->Arg(1000);

/// What the JSON library alone takes for the same text, to compare the read with.
void ParseTheJsonAlone(benchmark::State& state) {
  const std::string text = ConfigurationOf(static_cast<int>(state.range(0)));
  const AllocationCounter allocations(state);
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(ParseTheJsonAlone)->Arg(100)->Arg(1000);

/// Turning the records into style data, which follows the read. The widget classes are registered as at start-up, so
/// that each style looks up its properties on the class it binds onto.
void BuildTheStyles(benchmark::State& state) {
  UI::MUI::RegisterStyledWidgets();
  const Ref<JsonCfgs> root = CfgRecord::ReadFile(ConfigurationOf(static_cast<int>(state.range(0))));
  const auto cfgMgr = New<UIGCfgMgr>();
  const AllocationCounter allocations(state);
  for (auto _ : state) cfgMgr->ParseUiCfgJson(root);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BuildTheStyles)->Arg(100)->Arg(1000);

/// The bundle parents of a configuration whose bundles form one chain, listed from the top down, so that each entry
/// hangs under everything listed before it. It must stay linear in the entries.
void ReadTheBundleParentsOfOneChain(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto bundles = New<CUiBundleCfg>();
  for (int i = count; i > 0; --i) {
    const auto entry = New<UiBundleNote>();
    entry->BundleName = fmt::format("ui/chain/b{}", i - 1);
    entry->ParentName = fmt::format("ui/chain/b{}", i);
    bundles->UiBundleCfg->Add(entry);
  }
  const auto cfgMgr = New<UIGCfgMgr>();
  for (auto _ : state) cfgMgr->ParseBundleCfgsJsons(bundles);
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ReadTheBundleParentsOfOneChain)
    ->Arg(20000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
