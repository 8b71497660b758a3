#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/thread_time.h"
#include "engine/controls/canvas/canvas.h"
#include "engine/render/camera/camera.h"
#include "engine/render/pipeline/render_stats.h"
#include "engine/scene/node.h"
#include "support/allocations.h"
#include "support/bundle_services.h"
#include "support/shared_fixture.h"
#include "ui/framework/graphic/f_ani_data.h"
#include "ui/game/giu.h"
#include "ui/game/head_info/head_info_manager.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/widgets/core/m_ui_base.h"
#include "ui/widgets/graphic/m_drawer.h"
#include "world/objects/npc_object.h"

namespace {

using UI::DynDraw::DynItemBase;

constexpr int kCrowd = 300;
constexpr const char* kFire = "ui/fx/fire.2.2.100.png";

std::string Widget(const std::string& name, const std::string& classes) {
  return fmt::format(R"({{"name": "{}", "components": [{{"class": "RectTransform", "sizeDelta": [60, 20]}}, {}]}})",
                     name, classes);
}

/// The overhead panel, which masks the screen's rectangle so that what is parked outside it costs no drawing.
const std::string kHeadInfoView =
    R"({"layer": 5, "components": [{"class": "RectTransform", "anchorMin": 0, "anchorMax": 1, "sizeDelta": 0},
        {"class": "UI.MUI.MPanel"}, {"class": "RectMask"}], "children": [
      {"name": "DrawerCon", "components": [{"class": "RectTransform"}, {"class": "UI.MUI.MUIBase"}], "children": [)" +
    Widget("Drawer", R"({"class": "UI.UControl.UDrawer"}, {"class": "UI.MUI.MDrawer"})") + "]}," +
    Widget("HeadImg", R"({"class": "Image"}, {"class": "UI.MUI.MImage"})") + "," +
    Widget("HeadText", R"({"class": "UI.UControl.UText"}, {"class": "UI.MUI.MText"})") + "," +
    Widget("BottomTextCon", R"({"class": "UI.MUI.MUIBase"})") + "," +
    Widget("PlayerHeadInfo", R"({"class": "UI.MUI.MUIBase"})") + "]}";

/// The game's UI at 1280 x 720, and a camera looking over a field where 300 NPCs stand in a grid, each with a name, a
/// title, a 9-slice bar and a looping effect. Without a graphics context a frame is everything but the painting; with
/// WAYFARER_BENCH_DRAWN set it is painted too, by the software driver. A process has room for only one of the two.
struct HeadCrowd : BundleServices {
  HeadCrowd()
      : BundleServices(
            std::getenv("WAYFARER_BENCH_DRAWN") ? Engine::Options::Display::Offscreen : Engine::Options::Display::None,
            1280, 720) {
    for (const Engine::PackedBundle& bundle :
         {PackBundle(HeadInfoManager::kBundle, {{"HeadInfoView.node.json", kHeadInfoView}}),
          PackBundle("ui/fx",
                     {{"fire.2.2.100.png", PlainPng(255, 128, 0, 16)}, {"bar.png", PlainPng(0, 200, 0, 16)}})}) {
      data.Write("Data/" + bundle.name, Text::AsText(bundle.bytes));
    }
    New<Engine::Node>("UICamera")->AddComponent<Engine::Camera>();
    const auto eye = New<Engine::Node>("Main");
    eye->set_tag("MainCamera");
    eye->AddComponent<Engine::Camera>();
    eye->set_position({0, 25, -30});
    eye->LookAt({0, 0, 10});
    GIU::PreInit();
    GIU::screenMgr->Init();
    const auto frames = UI::UControl::FAnimation::FAniData::TryParseFAniDataByPngUiSkin(kFire, {0, 0, 1, 1});
    frames->set_id(UI::UControl::FAnimation::FAniData::IdOf(kFire));
    UI::UControl::FAnimation::FAniData::AddAniData(frames);
    HeadInfoManager& heads = HeadInfoManager::Instance();
    heads.Init();
    for (int i = 0; i < kCrowd + 100; ++i) crowd.push_back(New<NpcObject>());
    made = crowd;
  }

  static Vector3 Place(int i, float t) {
    return {(i % 20 - 9.5f) * 2.f + std::sin(t + i) * 0.5f, 0.f, (i / 20) * 2.f + std::cos(t + i) * 0.5f};
  }
  void Enter(int i, float t) {
    const Ref<NpcObject>& npc = crowd[i];
    npc->Init();
    npc->SetPosition(Place(i, t));
    npc->SetHeadToFootDistance(2.f);
    HeadInfoManager& heads = HeadInfoManager::Instance();
    heads.CreateText(npc, "name", fmt::format("npc {}", i));
    heads.CreateText(npc, "title", "villager")->set_Offset({0, 20});
    heads.CreateImage9P(npc, "bar", "ui/fx/bar.png")->SetSize(60, 8);
    heads.CreateEffect(npc, "fx", kFire)->set_Offset({0, 40});
  }
  void Move(float t) {
    for (int i = 0; i < kCrowd; ++i) crowd[i]->SetPosition(Place(i, t));
  }
  /// Widgets beside the templates and in the drawer holders: each clone adds one.
  static int Clones() {
    const Ref<UI::MUI::MDrawer> drawer = HeadInfoManager::Instance().drawer();
    return drawer ? drawer->node().parent()->parent()->GetComponentsInChildren<UI::MUI::MUIBase>(true).size() : 0;
  }

  std::vector<Ref<NpcObject>> crowd;
  /// The objects in the order they were made, as every benchmark of the crowd first finds them.
  std::vector<Ref<NpcObject>> made;
  bool entered = false;
};

HeadCrowd& Crowd() {
  HeadCrowd& crowd = SharedFixture<HeadCrowd>();
  if (!std::exchange(crowd.entered, true)) {
    for (int i = 0; i < kCrowd; ++i) crowd.Enter(i, 0.f);
    crowd.RunFrames(3);
  }
  return crowd;
}

/// The crowd leaves at the end of each of its benchmarks, its items going back to their pools: the fixture outlives
/// the benchmark, and a crowd left standing would be counted in the frames of the next benchmark of the crowd. The
/// churn swaps spare objects in, so the next crowd would be other objects, elsewhere in memory: it is the first 300
/// made again.
void Leave(HeadCrowd& crowd) {
  for (int i = 0; i < kCrowd; ++i) crowd.crowd[i]->Release();
  crowd.crowd = crowd.made;
  crowd.entered = false;
  crowd.RunFrames();
}

/// The crowd walks: every object moves each frame. One frame is the late update that places 1,200 items, the canvas
/// rebuild and the draw. `hidden` of them have their items hidden, parked outside the panel's mask.
void MovingCrowd(benchmark::State& state) {
  HeadCrowd& crowd = Crowd();
  const int hidden = static_cast<int>(state.range(0));
  for (int i = 0; i < kCrowd; ++i) HeadInfoManager::Instance().SetShowOrHide(crowd.crowd[i], i >= hidden);
  float t = 0.f;
  for (int i = 0; i < 3; ++i) crowd.Move(t += 0.05f), crowd.RunFrames();
  const int64_t rebuilds = Engine::Canvas::meshRebuilds();
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) {
      crowd.Move(t += 0.05f);
      crowd.RunFrames();
    }
  }
  state.counters["rebuilds"] = benchmark::Counter(static_cast<double>(Engine::Canvas::meshRebuilds() - rebuilds),
                                                  benchmark::Counter::kAvgIterations);
  if (std::getenv("WAYFARER_BENCH_DRAWN")) {
    state.counters["triangles"] = Engine::RenderStats::triangles();
    state.counters["draws"] = Engine::RenderStats::drawCalls();
  }
  for (int i = 0; i < kCrowd; ++i) HeadInfoManager::Instance().SetShowOrHide(crowd.crowd[i], true);
  Leave(crowd);
}
BENCHMARK(MovingCrowd)->Arg(0)->Arg(150)->Unit(benchmark::kMillisecond);

/// The items' own share of a walking frame: the late update alone, which projects 300 heads and places 1,200 items.
void PlaceMovingCrowd(benchmark::State& state) {
  HeadCrowd& crowd = Crowd();
  float t = 0.f;
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) {
      state.PauseTiming();
      crowd.Move(t += 0.05f);
      state.ResumeTiming();
      HeadInfoManager::Instance().LateUpdate();
    }
  }
  Leave(crowd);
}
BENCHMARK(PlaceMovingCrowd)->Unit(benchmark::kMillisecond);

/// The same frame with nothing moving, to tell the items' share from the frame's own.
void StandingCrowd(benchmark::State& state) {
  HeadCrowd& crowd = Crowd();
  crowd.RunFrames(3);
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) crowd.RunFrames();
  }
  Leave(crowd);
}
BENCHMARK(StandingCrowd)->Unit(benchmark::kMillisecond);

double ThreadMilliseconds() { return ThreadSeconds() * 1e3; }

/// A hundred objects a second leave and as many arrive, at 32 frames a second, while the crowd walks: the leavers
/// give their items back, the newcomers take them again. Reports the worst frame, in wall time and in this thread's
/// processor time, and the widgets cloned meanwhile.
void ChurningCrowd(benchmark::State& state) {
  HeadCrowd& crowd = Crowd();
  int next = kCrowd;  // the spare objects come in first, so every pool has given back before it is warm
  int oldest = 0;
  float t = 0.f, owed = 0.f;
  const auto turn = [&] {
    for (owed += 100.f / 32.f; owed >= 1.f; owed -= 1.f) {
      crowd.crowd[oldest]->Release();
      crowd.Enter(next, t);
      std::swap(crowd.crowd[oldest], crowd.crowd[next]);
      oldest = (oldest + 1) % kCrowd;
      next = kCrowd + (next - kCrowd + 1) % 100;
    }
    crowd.Move(t += 0.05f);
    crowd.RunFrames();
  };
  for (int i = 0; i < 64; ++i) turn();
  const int clones = HeadCrowd::Clones();
  double worst = 0., worstProcessor = 0.;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = ThreadMilliseconds();
    turn();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    worst = std::max(worst, ms);
    worstProcessor = std::max(worstProcessor, ThreadMilliseconds() - processorStart);
    state.SetIterationTime(ms / 1000.);
  }
  state.counters["worst_ms"] = worst;
  state.counters["worst_cpu_ms"] = worstProcessor;
  state.counters["clones"] = HeadCrowd::Clones() - clones;
  Leave(crowd);
}
BENCHMARK(ChurningCrowd)->UseManualTime()->Iterations(320)->Unit(benchmark::kMillisecond);

}  // namespace
