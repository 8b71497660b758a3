#include <benchmark/benchmark.h>

#include "engine/controls/layout/rect_transform.h"
#include "engine/scene/node.h"
#include "support/allocations.h"
#include "support/test_engine.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/tween/tw_pro_data_ctrl.h"
#include "ui/framework/tween/tween_mgr.h"

namespace {

using namespace UI::UICtrl::Tween;
using EEaseType = UI::UICtrl::Tween::EEaseType;
using Engine::Node;

/// Panels that tweens move, 500 unless told, and timers that fire every frame, 1,000 unless told. The engine's frame
/// runs outside the timing; what is measured is the UI's two passes.
struct UiFrame : TestEngine {
  explicit UiFrame(int tweens = 500, int timers = 1000) {
    // Managers of its own, so that one benchmark inherits nothing of another.
    IU::gUpdateMgr = New<UI::UIGUpdate::GUpdateMgr>();
    IU::tweenMgr = New<TweenMgr>();
    IU::gUpdateMgr->StartUpdate();
    for (int i = 0; i < tweens; ++i) {
      panels.push_back(New<Node>("Panel"));
      Engine::RectTransform::Of(*panels.back());
    }
    for (int i = 0; i < timers; ++i) {
      IU::gUpdateMgr->DoFrameLoop(
          1.f, [](const Ref<UI::UIGUpdate::TimerHandler>&, const Any&) {}, {}, 0.f, false);
    }
  }

  /// One tween a panel, of `loops` loops of `seconds`.
  void StartTweens(float seconds, int loops) {
    for (const Ref<Node>& panel : panels) {
      const Ref<TweenLite> tween = IU::tweenMgr->CreateTween(seconds, 0.f);
      tween->loopNum = loops;
      const Ref<Vector2TwProData> move = TwProDataCtrl::CreateAnchoredPositionTwData();
      move->Init(panel, "move", {100.f, 50.f});
      const Ref<TweenObjData> target = IU::tweenMgr->CreateTwObjData<TweenObjData>(panel, EEaseType::easeInOutQuad);
      target->AddTweenProData(move);
      tween->AddObjData(target)->Start();
    }
  }

  void UiPasses() {
    IU::gUpdateMgr->Update();
    IU::gUpdateMgr->LateUpdate();
  }

  ~UiFrame() {
    IU::tweenMgr->DisposeAll();
    IU::gUpdateMgr = nullptr;
    IU::tweenMgr = nullptr;
  }

  std::vector<Ref<Node>> panels;
};

/// Reports the uses of `new` by the UI's passes alone, per iteration.
struct PassAllocations {
  explicit PassAllocations(benchmark::State& state) : state(state) {}
  ~PassAllocations() {
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
  }
  template <class F>
  void Measure(const F& passes) {
    const int64_t before = AllocationsSoFar();
    passes();
    count += AllocationsSoFar() - before;
  }
  benchmark::State& state;
  int64_t count = 0;
};

/// With the tweens and timers of the arguments, so that each side's share shows.
void TweensAndTimersRunning(benchmark::State& state) {
  UiFrame ui(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  ui.StartTweens(1.f, 0);
  for (int i = 0; i < 3; ++i) {
    ui.RunFrames();
    ui.UiPasses();
  }
  PassAllocations allocations(state);
  for (auto _ : state) {
    state.PauseTiming();
    ui.RunFrames();
    state.ResumeTiming();
    allocations.Measure([&] { ui.UiPasses(); });
  }
}
BENCHMARK(TweensAndTimersRunning)
    ->Args({500, 1000})
    ->Args({500, 0})
    ->Args({0, 1000})
    ->ArgNames({"tweens", "timers"})
    ->Unit(benchmark::kMicrosecond);

/// The frame in which all 500 tweens end and go back to their pools, besides the 1,000 timers.
void TweensAllEnding(benchmark::State& state) {
  UiFrame ui;
  for (int round = 0; round < 2; ++round) {  // so that pools and lists have their room
    ui.StartTweens(2 * TestEngine::kStep, 1);
    for (int i = 0; i < 4; ++i) {
      ui.RunFrames();
      ui.UiPasses();
    }
  }
  PassAllocations allocations(state);
  for (auto _ : state) {
    state.PauseTiming();
    ui.StartTweens(2 * TestEngine::kStep, 1);
    ui.RunFrames();
    ui.UiPasses();
    ui.RunFrames();
    state.ResumeTiming();
    allocations.Measure([&] { ui.UiPasses(); });
    benchmark::DoNotOptimize(IU::tweenMgr->updateCount());
  }
}
BENCHMARK(TweensAllEnding)->Unit(benchmark::kMicrosecond);

}  // namespace
