/*
 * Checks the order of panels within layers, and how the screen manager handles screen turns,
 * margins, camera masks and screen points. The fixture builds the global managers first, then
 * tells the screen manager the starting size, so that a later turn counts as a change. Panels are
 * made on coloured boxes and reach a layer when a test calls AddPanel; the outcome is read as a
 * string of names and orders, or as the pixel and the raycast hit at a point. A turn takes effect
 * when a frame has run and the test then calls Update on the update manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/controls/layout/rect_transform.h"
#include "engine/platform/application.h"
#include "support/test_canvas.h"
#include "support/test_input.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_panel_ctrl.h"
#include "ui/framework/core/ui_screen_mgr.h"
#include "ui/widgets/container/m_canvas.h"
#include "ui/widgets/container/m_fs_con.h"
#include "ui/widgets/container/m_panel.h"

namespace {

using UI::MUI::MPanel;
using UI::UICtrl::UIPanelCtrl;
using UI::UICtrl::UIScreenMgr;

/// A wide canvas with the UI's managers, two layers of panels, and boxes to put panels on.
struct ScreenOrder : testing::Test, TestCanvas {
  // InstMgrs has to come first, as the next line already uses a manager. The landscape size, 300
  // by 200, makes a turn to portrait visible as swapped numbers.
  ScreenOrder() : TestCanvas(Engine::Options::Display::Offscreen, 300, 200) {
    IU::InstMgrs();
    IU::gUpdateMgr->StartUpdate();
    UIScreenMgr::InitScreenSize(Engine::Screen::width(), Engine::Screen::height());
    root->AddComponent<UI::MUI::MCanvas>();
    // Two layers, numbered 0 and 1; a panel with layer number 2 belongs to neither.
    panels.set_layerMaxNum(2);
    panels.InitLayerPanels();
  }
  ~ScreenOrder() override {
    // The orientation is global and would carry over into the next test. Resize handlers set by
    // the tests capture locals of the test body, so they must not be called from here on.
    Engine::Screen::set_orientation(Engine::ScreenOrientation::AutoRotation);
    IU::ReleaseCallbacks();
  }

  /// A panel on a box of that colour, `thickness` orders thick.
  Ref<MPanel> Panel(const std::string& name, int thickness = 0, const Rect& place = {0, 0, 40, 40},
                    const Color& color = Color::white, int layer = 0) {
    // The panel is not added to the panel control here, so a test decides when, and in which
    // order, that happens.
    const Ref<Engine::Node> box = AddBox(place, nullptr, color);
    box->set_name(name);
    box->set_layer(Engine::Layers::UI);
    const Ref<MPanel> panel = box->AddComponent<MPanel>();
    panel->set_thk(thickness);
    panel->set_layerNum(layer);
    return panel;
  }
  /// The names of a layer's panels with their orders, bottom first.
  std::string Orders(int layer = 0) const {
    std::string text;
    for (const Ref<UI::MUI::MUIBase>& panel : panels.LayerPanels(layer)) {
      // Casting to a reference throws if a layer holds something other than an MPanel, so a wrong
      // entry cannot pass unnoticed.
      text += (text.empty() ? "" : " ") + panel->node().name() + "=" +
              std::to_string(dynamic_cast<MPanel&>(*panel).localSortOrder());
    }
    return text;
  }

  UIPanelCtrl panels;
};

TEST_F(ScreenOrder, PanelsTakeConsecutiveOrdersAfterTheirThickness) {
  const Ref<MPanel> a = Panel("A"), b = Panel("B", 2), c = Panel("C");
  for (const auto& panel : {a, b, c}) panels.AddPanel(panel);
  // Adding a panel that is already listed neither repeats nor moves it.
  panels.AddPanel(b);
  // A panel's order is the order below it plus that panel's thickness plus 1: B is 0 + 0 + 1 = 1
  // and C is 1 + 2 + 1 = 4.
  EXPECT_EQ(Orders(), "A=0 B=1 C=4");

  // Moving the top panel to the top renumbers it alone, after the one below.
  b->set_localSortOrder(99);
  panels.SetPanelTop(c);
  // C becomes 99 + 2 + 1 = 102, while B keeps the value set by hand.
  EXPECT_EQ(Orders(), "A=0 B=99 C=102");
  b->set_localSortOrder(1);

  panels.SetPanelTop(a);
  // A left the bottom, so numbering starts again there: B = 0, C = 0 + 2 + 1 = 3, A = 3 + 0 + 1 =
  // 4.
  EXPECT_EQ(Orders(), "B=0 C=3 A=4");
  panels.SetPanelBottom(a);
  EXPECT_EQ(Orders(), "A=0 B=1 C=4");

  // Above another: renumbered from the other's former index, so the panels below keep their orders.
  a->set_localSortOrder(50);
  b->set_localSortOrder(60);
  panels.SetPanelNextAboveOther(a, c);
  // C stood at index 2, which is now A's place, so A alone is renumbered: 4 + 0 + 1 = 5. B would
  // be 0 if the whole layer had been renumbered.
  EXPECT_EQ(Orders(), "B=60 C=4 A=5");
  panels.SetPanelBottom(a);
  panels.SetPanelNextBelowOther(c, a);
  EXPECT_EQ(Orders(), "C=0 A=1 B=2");

  // Against itself, across layers, or for widgets that are no panels in the lists: nothing moves.
  panels.SetPanelNextBelowOther(c, c);
  panels.SetPanelNextAboveOther(c, c);
  const Ref<MPanel> other = Panel("X", 0, {}, Color::white, 1);
  panels.AddPanel(other);
  panels.SetPanelNextAboveOther(c, other);
  // Layer 2 is past the last layer, so this panel is ignored, as is the null after it.
  panels.AddPanel(Panel("Y", 0, {}, Color::white, 2));
  panels.AddPanel(nullptr);
  EXPECT_EQ(Orders(), "C=0 A=1 B=2");
  EXPECT_EQ(Orders(1), "X=0");

  panels.RemovePanel(c);
  // Removing a panel that is no longer listed changes nothing; the first removal has already
  // closed the gap in the orders.
  panels.RemovePanel(c);
  EXPECT_EQ(Orders(), "A=0 B=1");
}

TEST_F(ScreenOrder, BringingAPanelToTheTopChangesWhatIsDrawnAndHit) {
  const Ref<MPanel> red = Panel("Red", 0, {40, 40, 120, 100}, Color::red);
  const Ref<MPanel> green = Panel("Green", 0, {100, 60, 120, 100}, Color::green);
  panels.AddPanel(red);
  panels.AddPanel(green);
  RunFrames(2);
  // Red spans 40..160 by 40..140 and green 100..220 by 60..160, so this point is inside both and
  // the order alone decides.
  const Vector2 overlap{130, 100};
  EXPECT_EQ(Pixel(130, 100), Color::green);
  EXPECT_EQ(Engine::EventSystem::Raycast(overlap).node, &green->node());

  panels.SetPanelTop(red);
  RunFrames(2);
  EXPECT_EQ(Pixel(130, 100), Color::red);
  // Drawing and hit testing must agree, so the same point is checked both ways.
  EXPECT_EQ(Engine::EventSystem::Raycast(overlap).node, &red->node());
  EXPECT_EQ(Orders(), "Green=0 Red=1");
  Shoot("panel_brought_to_top");
}

TEST_F(ScreenOrder, AScreenTurnCallsTheResizeHandlerOnceOnTheNextFrame) {
  std::vector<std::string> resized;
  const auto onResize = [&](int w, int h) { resized.push_back(std::to_string(w) + "x" + std::to_string(h)); };
  IU::screenMgr->funOnScreenResize = UIScreenMgr::OnScreenResize(onResize);
  RunFrames(1);
  IU::gUpdateMgr->Update();
  // Nothing has changed since the constructor gave the size, so the first update makes no call.
  EXPECT_EQ(resized, std::vector<std::string>{});

  Engine::Screen::set_orientation(Engine::ScreenOrientation::Portrait);
  // Three updates after one turn: a handler called on each would leave three entries instead of
  // one.
  for (int frame = 0; frame < 3; ++frame) {
    RunFrames(1);
    IU::gUpdateMgr->Update();
  }
  EXPECT_EQ(resized, std::vector<std::string>{"200x300"});
  EXPECT_EQ(IU::screenMgr->screenWidth(), 200);
}

TEST_F(ScreenOrder, MarginsInsetTheMainContainerAndFullScreenContainersCoverThem) {
  const Ref<UI::MUI::MUIBase> main =
      AddBox({}, nullptr, Color(0.3f, 0.3f, 0.3f, 1.f))->AddComponent<UI::MUI::MUIBase>();
  Engine::RectTransform::Of(main->node()).Stretch();
  const auto fullScreen = [&](const Color& color, const Rect& place) {
    const Ref<Engine::Node> box = AddBox({}, &main->node(), color);
    Engine::RectTransform::Of(*box).Stretch();
    // The container sits inside the main one, so covering the whole screen means reaching out past
    // its parent's edges.
    const Ref<UI::MUI::MFSCon> container = box->AddComponent<UI::MUI::MFSCon>();
    // A plain child, to show where the container ends.
    AddBox(place, box, Color::white);
    return container;
  };
  const Ref<UI::MUI::MFSCon> cover = fullScreen(Color(0.f, 0.f, 1.f, 0.5f), {0, 0, 10, 10});
  const Ref<UI::MUI::MFSCon> gone = fullScreen(Color::clear, {});
  UIScreenMgr& screen = *IU::screenMgr;
  screen.set_mainUICon(main);
  screen.AddFsUI(cover);
  // Registering the same container again must do no harm, and neither must one whose node is
  // destroyed while it is still registered.
  screen.AddFsUI(cover);
  screen.AddFsUI(gone);
  gone->node().DestroyNow();

  // The game's handler takes the new safe area and applies it.
  screen.funOnScreenResize = UIScreenMgr::OnScreenResize([&screen](int, int) {
    // Left 40, top 0, right 40, bottom 20.
    screen.uiMargrinLTRB = {40, 0, 40, 20};
    screen.RefreshFsUiSize();
  });
  Engine::Screen::set_orientation(Engine::ScreenOrientation::Portrait);
  RunFrames(1);
  IU::gUpdateMgr->Update();
  RunFrames(1);

  // The lower left offset is (left, bottom) and the upper right one is (-right, -top). Full screen
  // containers get the same values negated, which cancels the inset.
  EXPECT_EQ(main->offsetMin(), Vector2(40, 20));
  EXPECT_EQ(main->offsetMax(), Vector2(-40, 0));
  EXPECT_EQ(screen.fsOffMin(), Vector2(-40, -20));
  EXPECT_EQ(screen.fsOffMax(), Vector2(40, 0));
  EXPECT_EQ(cover->offsetMin(), screen.fsOffMin());
  EXPECT_EQ(cover->offsetMax(), screen.fsOffMax());
  // 200 - 40 - 40 = 120 wide and 300 - 0 - 20 = 280 high; the cover adds the margins back and is
  // 200 by 300 again.
  EXPECT_EQ(main->rect().size(), Vector2(120, 280));
  EXPECT_EQ(cover->rect().size(), Vector2(200, 300));
  Shoot("margins_after_resize");

  screen.RemoveFsUI(cover);
  screen.uiMargrinLTRB = {};
  screen.RefreshFsUiSize();
  // With zero margins a registered container would now be at (0, 0); this one keeps its old
  // offset.
  EXPECT_EQ(cover->offsetMin(), Vector2(-40, -20)) << "no longer registered";
}

TEST_F(ScreenOrder, ALayerIsVisibleWhenItsBitIsInTheCameraMask) {
  UIScreenMgr& screen = *IU::screenMgr;
  // Bits 31 and 5 are set. The shift is done unsigned because bit 31 is the sign bit of an int.
  camera->set_cullingMask(static_cast<int>(1u << 31 | 1u << 5));
  screen.SetMCamare(root->GetComponent<UI::MUI::MUIBase>());
  EXPECT_EQ(screen.visibleLayerCullingMask, 0) << "a widget without a camera gives no mask";
  const Ref<UI::MUI::MUIBase> cameraWidget = camera->node().AddComponent<UI::MUI::MUIBase>();
  screen.SetMCamare(cameraWidget);
  EXPECT_EQ(screen.uiUCamera(), camera);
  // The low five bits of the layer number choose the bit: 37 becomes 5 and -1 becomes 31, both
  // visible, while bit 4 is not set.
  for (const auto& [layer, visible] : {std::pair{31, true}, {5, true}, {37, true}, {4, false}, {-1, true}}) {
    SCOPED_TRACE(layer);
    EXPECT_EQ(screen.IsLayerVisible(layer), visible);
  }
}

TEST_F(ScreenOrder, ScreenPointsBecomeWidgetAndCanvasPoints) {
  UIScreenMgr& screen = *IU::screenMgr;
  // Starts with a value other than zero, to show that the call resets it even when there is no
  // canvas to convert for.
  Vector3 world{1, 2, 3};
  EXPECT_EQ(screen.GetWorldPosForCanvans({10, 10}, world), Vector3::zero) << "no root canvas yet";
  EXPECT_EQ(world, Vector3::zero);

  screen.set_uiRootMUI(root->GetComponent<UI::MUI::MUIBase>());
  EXPECT_EQ(screen.uiWidth(), 300.f);
  EXPECT_EQ(screen.GetuiRootNode(), root);
  const Vector3 onCanvas = screen.GetWorldPosForCanvans({160, 130}, world);
  EXPECT_EQ(onCanvas, world);
  const Vector3 local = root->InverseTransformPoint(world);
  // The canvas's origin is its centre, (150, 100), so screen (160, 130) is local (10, 30).
  EXPECT_NEAR(local.x, 10.f, 0.01f);
  EXPECT_NEAR(local.y, 30.f, 0.01f);

  const Ref<MPanel> box = Panel("Box", 0, {100, 50, 40, 40});
  const Vector2 inBox = screen.ScreenPointToUIPos({110, 70}, box);
  EXPECT_NEAR(inBox.x, 10.f, 0.01f) << "from the box's pivot, its lower left corner";
  EXPECT_NEAR(inBox.y, 20.f, 0.01f);
}

TEST_F(ScreenOrder, AWidgetKnowsTheUiCameraAndWhereTheMouseIsOverIt) {
  const Ref<MPanel> box = Panel("Box", 0, {100, 50, 40, 40});
  // No camera was handed to the screen manager in this test, yet the widget finds the canvas's
  // camera.
  EXPECT_EQ(box->uiUCamera(), camera);

  TestInput::MoveMouse({110, 70});
  RunFrames(1);
  EXPECT_NEAR(box->mouseUIPosition().x, 10.f, 0.01f);
  EXPECT_NEAR(box->mouseUIPosition().y, 20.f, 0.01f);
  EXPECT_TRUE(box->isMouseInUIRect());

  // 160 - 100 = 60, past the box's width of 40, while the height is still within it.
  TestInput::MoveMouse({160, 70});
  RunFrames(1);
  EXPECT_FALSE(box->isMouseInUIRect()) << "right of the box";
}

}  // namespace
