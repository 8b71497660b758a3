/*
 * Exercises the UI's screen manager: building the root canvas and its layers, scaling to the
 * screen, device margins, and the mapping of scene points to UI positions. The fixture starts an
 * engine of 1600 x 900 without a display, makes the UI camera, runs `PreInit` and counts the
 * size-change messages; a test that needs the layers calls `Init` itself. The screen size that the
 * UI remembers is static and separate from the engine's, which lets tests set the two apart. Scene
 * points are mapped either one call at a time or through a `ScenePointMapping` taken once, and the
 * two ways must agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/message/logical_message_notify.h"
#include "engine/controls/canvas/canvas.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/node.h"
#include "support/test_engine.h"
#include "ui/framework/core/cfg/cfg_record.h"
#include "ui/framework/core/g_update_mgr.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_cfg_mgr.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/widgets/camera/m_camera.h"
#include "ui/widgets/core/m_ui_base.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

struct GameScreen : testing::Test, TestEngine {
  GameScreen() : TestEngine(Engine::Options::Display::None, 1600, 900) {
    camera = New<Engine::Node>("UICamera")->AddComponent<Engine::Camera>();
    GIU::PreInit();
    LogicalMessageNotify::Instance().AddNotify(ELogicalMessageType::UiScreenSizeChange, onResize);
  }
  ~GameScreen() override {
    // The callback captures this fixture, so it must be gone from the shared notifier before the
    // fixture is destroyed.
    LogicalMessageNotify::Instance().RemoveNotify(ELogicalMessageType::UiScreenSizeChange, onResize);
    UIGScreenMgr::DeviceModel = nullptr;
    EXPECT_EQ(log.Errors(), "");
  }

  UIGScreenMgr& screen() { return *GIU::screenMgr; }

  Ref<Engine::Camera> camera;
  int resizes = 0;
  // Kept as a member so that adding and removing pass the same callback.
  const LogicalMessageNotifyCallback onResize = [this](const Any&, const Any&) { ++resizes; };
};

TEST_F(GameScreen, StartUpBuildsTheRootAndInitTheLayersWithOneAnnouncement) {
  ASSERT_TRUE(screen().uiRootMUI());
  EXPECT_EQ(screen().uiCamera(), camera);
  ASSERT_TRUE(Cast<UI::MUI::MCamera>(screen().uiMCamera()));
  EXPECT_EQ(Cast<UI::MUI::MCamera>(screen().uiMCamera())->uCamera(), camera);
  EXPECT_EQ(screen().uiRootMUI()->node().GetComponent<Engine::Canvas>()->worldCamera(), camera);
  // `PreInit` alone builds the root and finds the camera; the layers and the first announcement
  // come with `Init`.
  EXPECT_FALSE(screen().mainUICon());
  EXPECT_EQ(resizes, 0);

  screen().Init();
  ASSERT_TRUE(screen().mainUICon() && screen().uiSceneRoot);
  EXPECT_EQ(screen().mainUICon()->node().parent().get(), &screen().uiRootMUI()->node());
  EXPECT_EQ(screen().uiSceneRoot->node().parent().get(), &screen().uiRootMUI()->node());
  EXPECT_EQ(resizes, 1);
  const Ref<UI::MUI::MUIBase> root = screen().uiRootMUI();
  // Running the start-up again keeps the root that exists but still announces the size, which
  // brings the count to 2.
  GIU::PreInit();
  screen().Init();
  EXPECT_EQ(screen().uiRootMUI(), root) << "nothing is built twice";
  EXPECT_EQ(resizes, 2);
}

TEST_F(GameScreen, TheCanvasMatchesTheWidthOnlyOnScreensNarrowerThanTheDesign) {
  struct Case {
    int width, height;
    float match, scale;
  };
  // The design is 1600 x 900. A screen of 2400 x 1080 is wider in proportion, so height decides:
  // 1080 / 900 = 1.2. One of 1024 x 768 is narrower, so width decides: 1024 / 1600 = 0.64. A
  // height of 0 must give a scale of 0 and not a failed division.
  for (const Case& c :
       {Case{2400, 1080, 1.f, 1.2f}, Case{1024, 768, 0.f, 0.64f}, Case{1600, 900, 1.f, 1.f}, Case{800, 0, 1.f, 0.f}}) {
    UI::UICtrl::UIScreenMgr::InitScreenSize(c.width, c.height);
    screen().CalcCanvasScale();
    EXPECT_EQ(screen().canvasScaler->matchWidthOrHeight(), c.match) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(screen().screenScale(), c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(GIU::screenWidth(), c.width);
  }
}

TEST_F(GameScreen, TheTimersNoticeANewScreenSizeOnceAndRescale) {
  screen().Init();
  // Changes only the size that the UI remembers; the engine stays at 1600 x 900, and the next
  // timer update finds the difference.
  UI::UICtrl::UIScreenMgr::InitScreenSize(2400, 1080);
  screen().CalcCanvasScale();
  ASSERT_FLOAT_EQ(screen().screenScale(), 1.2f);
  // `Init` has already announced once, and only messages from the timers are to be counted.
  resizes = 0;
  for (int frame = 0; frame < 3; ++frame) {
    RunFrames();
    GIU::gUpdateMgr->Update();
  }
  EXPECT_EQ(resizes, 1) << "the engine's 1600 x 900 differs once";
  EXPECT_FLOAT_EQ(screen().screenScale(), 1.f);
  EXPECT_EQ(GIU::screenWidth(), 1600);
}

TEST_F(GameScreen, MarginsInsetTheLayersButNotTheOverheadCanvas) {
  screen().Init();
  GIU::cfgMgr->ParseUiCfgJson(UI::UiCfg::CfgRecord::ReadFile(R"({"uiCfgs": {"deviceCfgs": {"deviceCfg": [
      {"deviceFlag": "Pad", "uiMargrinLeft": "60", "uiMargrinRight": "60", "uiMargrinBottom": "10"}]}}})"));
  // The device's name picks the margins: 60 left and 60 right take 120 off the width, and 10 at
  // the bottom comes off the height.
  UIGScreenMgr::DeviceModel = [] { return std::string("Pad"); };
  screen().RefreshMainUIRect();
  RunFrames();
  const float width = screen().uiRootMUI()->rectWidth();
  ASSERT_GT(width, 0.f);
  EXPECT_FLOAT_EQ(screen().mainUICon()->rectWidth(), width - 120.f);
  EXPECT_FLOAT_EQ(screen().mainUICon()->rectHeight(), screen().uiRootMUI()->rectHeight() - 10.f);
  EXPECT_FLOAT_EQ(screen().uiSceneRoot->rectWidth(), width);

  // No entry fits this name, so the margins must go back to nothing instead of staying as the last
  // device left them.
  UIGScreenMgr::DeviceModel = [] { return std::string("Phone"); };
  screen().RefreshMainUIRect();
  RunFrames();
  EXPECT_FLOAT_EQ(screen().mainUICon()->rectWidth(), width);
}

TEST_F(GameScreen, PointsOutOfViewAreParkedFarOffTheCanvas) {
  // Left unturned at the origin, this camera looks along positive z, so a point at z = -10 is
  // behind it.
  const auto eye = New<Engine::Node>("Eye")->AddComponent<Engine::Camera>();
  const Vector2 parked{10000.f, 10000.f};
  EXPECT_EQ(screen().CalcScenePointToUIPos({0, 0, -10}, nullptr, eye), parked) << "behind";
  EXPECT_EQ(screen().CalcScenePointToUIPos({-100, 0, 10}, nullptr, eye), parked) << "off the left";
  EXPECT_FALSE(UIGScreenMgr::IsInView(nullptr, {0, 0, 10}));
  EXPECT_TRUE(UIGScreenMgr::IsInView(eye, {0, 0, 10}));
  // A point exactly on the right border, at viewport x = 1, still counts as in view.
  EXPECT_TRUE(UIGScreenMgr::IsInView(eye, eye->ViewportToWorldPoint({1.f, 0.5f, 10.f})));
  EXPECT_NE(screen().CalcScenePointToUIPos({0, 0, 10}, nullptr, eye), parked);

  float x = 0, y = 0;
  // With a null widget the result is relative to the root, as the comparison with the explicit
  // root shows.
  screen().ScreenPointToUIPosXY(100, 200, x, y, nullptr);
  EXPECT_EQ(Vector2(x, y), screen().ScreenPointToUIPos({100, 200}, screen().uiRootMUI()));
}

TEST_F(GameScreen, OneMappingPerFramePlacesEveryPointAsTheCallForEachPointDoes) {
  RunFrames();
  const auto eye = New<Engine::Node>("Eye")->AddComponent<Engine::Camera>();
  // The uneven position, tilt and partial viewport make a mapping that leaves any of them out
  // disagree with the single calls.
  eye->node().set_position({3.f, 7.f, -12.f});
  eye->node().set_rotation(Engine::Quaternion::Euler(20.f, -35.f, 5.f));
  eye->set_rect({0.1f, 0.2f, 0.7f, 0.6f});
  // A widget turned, moved and scaled under the root, flat along z as scripts often leave it.
  const Ref<UI::MUI::MUIBase> turned =
      New<Engine::Node>("Turned", screen().uiRootMUI()->node())->AddComponent<UI::MUI::MUIBase>();
  turned->node().set_localPosition({-40.f, 25.f, 0.f});
  turned->node().set_localRotation(Engine::Quaternion::Euler(0.f, 0.f, 30.f));
  // A z scale of 0 leaves the widget's full matrix without an inverse, so the mapping cannot rely
  // on inverting it.
  turned->node().set_localScale({2.f, 0.5f, 0.f});

  const auto at = [&](float x, float y, float depth) { return eye->ViewportToWorldPoint({x, y, depth}); };
  const Vector3 ahead = eye->node().forward();
  const Vector3 side = eye->node().right();
  const std::vector<std::pair<const char*, Vector3>> points = {
      {"centre", at(0.5f, 0.5f, 10.f)},
      {"far", at(0.3f, 0.8f, 900.f)},
      {"lower left", at(0.f, 0.f, 5.f)},
      {"upper right", at(1.f, 1.f, 50.f)},
      {"right edge", at(1.f, 0.5f, 10.f)},
      {"just past the left", at(-0.01f, 0.5f, 10.f)},
      {"just past the top", at(0.5f, 1.01f, 10.f)},
      {"behind", eye->node().position() - ahead * 10.f},
      {"behind and aside", eye->node().position() - ahead * 0.1f + side * 30.f},
      {"level with the eye", eye->node().position() + side * 5.f},
      {"at the eye", eye->node().position()},
  };
  for (const Ref<UI::MUI::MUIBase>& widget : {Ref<UI::MUI::MUIBase>(), screen().uiSceneRoot, turned}) {
    ScenePointMapping mapping;
    // Taken once and used for all the points below; it stands for the camera and widget as they
    // are now, and neither moves inside the loop.
    screen().TakeScenePointMapping(mapping, widget, eye);
    for (const auto& [name, point] : points) {
      SCOPED_TRACE(name);
      const Vector2 each = screen().CalcScenePointToUIPos(point, widget, eye);
      const Vector2 mapped = mapping.Map(point);
      EXPECT_EQ(mapping.IsInView(point), UIGScreenMgr::IsInView(eye, point));
      // Compared exactly, apart from the tolerance below, so that both ways park the same points.
      EXPECT_EQ(mapped == ScenePointMapping::kOutOfView, each == ScenePointMapping::kOutOfView);
      // Grows with the coordinates, as float error does: 1e-4 up to a size of 1, and 0.05 at 500.
      const float tolerance = 1e-4f * std::max(1.f, std::max(std::abs(each.x), std::abs(each.y)));
      EXPECT_NEAR(mapped.x, each.x, tolerance);
      EXPECT_NEAR(mapped.y, each.y, tolerance);
    }
  }

  // Without a camera of its own the main one sees, and with none at all nothing is in view.
  ScenePointMapping seenByMain;
  screen().TakeScenePointMapping(seenByMain, nullptr, nullptr);
  const Vector2 byMain = screen().CalcScenePointToUIPos({0.f, 0.f, 10.f}, nullptr, nullptr);
  EXPECT_NEAR(seenByMain.Map({0.f, 0.f, 10.f}).x, byMain.x, 1e-3f);
  // A mapping that was never taken has no camera, so it parks the point.
  EXPECT_EQ(ScenePointMapping().Map({0.f, 0.f, 10.f}), ScenePointMapping::kOutOfView);
}

}  // namespace
