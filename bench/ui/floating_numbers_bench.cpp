/*
 * Measures floating numbers in two ways: their own step alone, and the step followed by a whole
 * canvas frame. Both benchmarks build a Field, which sets up the managers, a digit atlas, a
 * template and its config, then plays enough numbers to fill the field before timing starts. Each
 * Step moves the camera, plays one more number and runs the update manager's late update by hand,
 * so the first benchmark needs no frame of the canvas.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/controls/canvas/canvas.h"
#include "engine/render/camera/camera.h"
#include "engine/render/pipeline/render_stats.h"
#include "support/allocations.h"
#include "support/test_canvas.h"
#include "ui/digit_atlas.h"
#include "ui/framework/core/g_update_mgr.h"
#include "ui/widgets/container/m_con.h"
#include "ui/widgets/number/f_num_ctrl.h"
#include "ui/widgets/number/m_float_con.h"
#include "ui/widgets/number/m_sprites_drawer.h"

namespace {

using UI::UICtrl::FloatNum::FNumCtrl;

constexpr int kNumbers = 200;

/// 200 damage numbers of one kind over points of a 20 x 20 field in front of a main camera that circles it; each
/// frame one new number takes over the oldest, so items, containers and drawers are reused throughout.
class Field {
 public:
  // The order matters: BuildTemplate hangs its nodes under the screen's root and sets m_ctrl,
  // which Play uses.
  explicit Field(Engine::Options::Display display) : m_screen(display, 640, 400) {
    IU::InstMgrs();
    IU::gUpdateMgr->StartUpdate();
    IU::resMgr = New<UiTest::ManualResMgr>();
    UiTest::MakeDigitAtlas(*m_sheet);
    BuildTemplate();
    m_main = New<Engine::Node>("Main")->AddComponent<Engine::Camera>();
    m_main->node().set_tag("MainCamera");
    // With an empty culling mask and nothing cleared, this camera adds no picture of its own; it
    // is there for its position and its tag.
    m_main->set_cullingMask(0);
    m_main->set_clearFlags(Engine::CameraClearFlags::Nothing);
    m_main->set_depth(-10.f);
    for (int i = 0; i < kNumbers; ++i) Play();
  }
  ~Field() { IU::ReleaseCallbacks(); }

  /// The camera moves, one number starts, every number steps.
  void Step() {
    // The angle is in radians, so a full circle of radius 3 around (0, 2, -5) takes about 628
    // steps. The camera's z stays between -8 and -2, while the numbers start at z 5.
    m_angle += 0.01f;
    m_main->node().set_localPosition({std::sin(m_angle) * 3.f, 2.f, -5.f + std::cos(m_angle) * 3.f});
    Play();
    IU::gUpdateMgr->LateUpdate();
  }
  TestCanvas& screen() { return m_screen; }
  int visible() const { return m_ctrl->visibleCount(); }

 private:
  void BuildTemplate() {
    const Ref<Engine::Node> layer = New<Engine::Node>("Floats", *m_screen.root);
    Engine::RectTransform::Of(*layer).Place(Vector2::zero, Vector2::zero, {640, 400});
    layer->AddComponent<UI::MUI::MCon>();
    const Ref<Engine::Node> box = New<Engine::Node>("Template", *layer);
    Engine::RectTransform::Of(*box).Place(Vector2::zero, Vector2::zero, Vector2::zero);
    const Ref<UI::MUI::MFloatCon> model = box->AddComponent<UI::MUI::MFloatCon>();
    const Ref<Engine::Node> part = New<Engine::Node>("Float", *box);
    Engine::RectTransform::Of(*part).Place({0.5f, 0.5f}, Vector2::zero, Vector2::zero);
    model->set_floatUi(part->AddComponent<UI::MUI::MCon>());
    // Add returns the UDrawer, and the MSpritesDrawer goes on that same node, below the part that
    // serves as the float UI.
    const Ref<UI::MUI::MSpritesDrawer> drawer =
        m_screen.Add<UI::UControl::UDrawer>({0, 0, 0, 0}, part)->node().AddComponent<UI::MUI::MSpritesDrawer>();
    drawer->set_alignment(UI::MUI::MSpritesDrawer::Alignment::Center);
    drawer->set_uiSkin("ui/num/d0.png");
    model->set_drawer(drawer);

    m_ctrl = layer->AddComponent<FNumCtrl>();
    const Ref<UI::UICtrl::FloatNum::FNumCfg> cfg = New<UI::UICtrl::FloatNum::FNumCfg>();
    // Play passes the same 1 as its second argument, so the two must change together.
    cfg->set_id(1);
    cfg->set_muiTemp(model);
    cfg->set_prefix("d");
    cfg->set_offPos({0, 20});
    cfg->set_frames(New<List<Ref<UI::UICtrl::FloatNum::FNumFrameCfg>>>());
    // Three frames of duration 600, each with a single anchorePosY entry: 0, then 10, then 20.
    for (const float y : {0.f, 10.f, 20.f}) {
      const Ref<UI::UICtrl::FloatNum::FNumFrameCfg> frame = New<UI::UICtrl::FloatNum::FNumFrameCfg>();
      frame->set_duration(600.f);
      frame->set_proCfgs(New<List<Ref<UI::UICtrl::FloatNum::FNumProCfg>>>());
      const Ref<UI::UICtrl::FloatNum::FNumProCfg> rise = New<UI::UICtrl::FloatNum::FNumProCfg>();
      rise->set_cfgType(UI::UICtrl::FloatNum::FNProCfgType::anchorePosY);
      rise->set_value(y);
      frame->proCfgs()->Add(rise);
      cfg->frames()->Add(frame);
    }
    m_ctrl->fnCfgs()->Add(cfg);
    FNumCtrl::Init();
  }
  // Walks the field row by row. When m_played is 45, x is 5 - 10 = -5, z is 2 + 5 = 7 and the text
  // is "145". Positions repeat after 400 plays and texts after 900; the text runs from 100 to 999,
  // so each number has three digits.
  void Play() {
    const float x = static_cast<float>(m_played % 20) - 10.f;
    const float z = static_cast<float>(m_played / 20 % 20) + 5.f;
    m_ctrl->Play({x, 0.f, z}, 1, std::to_string(100 + m_played % 900), true, false, kNumbers);
    ++m_played;
  }

  // Declared first, so it is built before the members below and destroyed after them; the
  // destructor's body runs while all of them still stand.
  TestCanvas m_screen;
  const Ref<Engine::Texture2D> m_sheet = New<Engine::Texture2D>(128, 64);
  Ref<Engine::Camera> m_main;
  Ref<FNumCtrl> m_ctrl;
  int m_played = 0;
  float m_angle = 0.f;
};

/// The numbers' own work in a frame: the camera moves, one number starts and all 200 step.
void FloatingNumbersStep(benchmark::State& state) {
  Field field(Engine::Options::Display::None);
  for (int i = 0; i < 10; ++i) field.Step();
  {
    // Its scope closes before the other counters are set, so what they allocate is not counted.
    const AllocationCounter allocations(state);
    for (auto _ : state) field.Step();
  }
  state.counters["visible"] = field.visible();
}
BENCHMARK(FloatingNumbersStep)->Unit(benchmark::kMicrosecond);

/// Whole frames of it: the step, the canvas's rebuild and the draw on the screen.
void FloatingNumbersFrame(benchmark::State& state) {
  Field field(Engine::Options::Display::Offscreen);
  for (int i = 0; i < 10; ++i) {
    field.Step();
    field.screen().RunFrames();
  }
  // The rebuild count is a running total, so the warm-up's share is taken off: going from 30 to
  // 230 over 100 iterations reports 2.
  const int64_t rebuilds = Engine::Canvas::meshRebuilds();
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) {
      field.Step();
      field.screen().RunFrames();
    }
  }
  state.counters["rebuilds"] = benchmark::Counter(static_cast<double>(Engine::Canvas::meshRebuilds() - rebuilds),
                                                  benchmark::Counter::kAvgIterations);
  state.counters["draws"] = Engine::RenderStats::drawCalls();
  state.counters["visible"] = field.visible();
}
BENCHMARK(FloatingNumbersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
