#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "app/boot_screen.h"
#include "engine/assets/scene_loader.h"
#include "engine/render/immediate/immediate_gui.h"
#include "support/test_canvas.h"
#include "support/test_client.h"
#include "ui/game/debug/modify_game_config.h"

using namespace Engine;

namespace {

constexpr int kWidth = 800, kHeight = 500;

/// A developer panel with one button, over a client whose whole screen is a button of the UI.
struct PanelOverTheGame : testing::Test {
  PanelOverTheGame() {
    SceneLoader::Load("LogoScene");
    Node::Find("Logo")->DestroyNow();
    BootScreen::Create();
    client.SetGlobal("behind", client.Lua(ReadWholeFile("tests/client/immediate/behind.lua")));
    ImmediateGui::AddDrawer(panel);
    client.RunFrames(2);
  }
  ~PanelOverTheGame() override {
    ImmediateGui::RemoveDrawer(panel);
    EXPECT_EQ(client.log.Errors(), "");
  }

  void DrawPanel() {
    ImGui::SetNextWindowPos({200, 100});
    ImGui::SetNextWindowSize({400, 220});
    ImGui::Begin("修改 GameConfig.ini 面板", nullptr, ImGuiWindowFlags_NoCollapse);
    ImGui::TextUnformatted("操作结果 。。。");
    hasChinese = ImGui::GetFont()->FindGlyphNoFallback(U'替') != nullptr;
    if (ImGui::Button("关闭修改面板", {160, 50})) ++panelClicks;
    const ImVec2 low = ImGui::GetItemRectMin(), high = ImGui::GetItemRectMax();
    // The library's top left and y down, turned into the game's bottom left.
    buttonMiddle = Vector2((low.x + high.x) / 2, kHeight - (low.y + high.y) / 2);
    ImGui::End();
  }
  int behindClicks() { return client.Lua("return behind.clicks").As<int>(); }
  /// One frame for the press and one for the release.
  void Tap(const Vector2& at) {
    TestInput::Press(at);
    client.RunFrames();
    touchesSeenPressed = Input::touchCount();
    pointerTaken = ImmediateGui::hasPointer();
    TestInput::Release(at);
    client.RunFrames();
  }

  TestClient client{Options::Display::Offscreen, "", kWidth, kHeight};
  const Delegate<void()> panel{[this] { DrawPanel(); }};
  int panelClicks = 0;
  bool hasChinese = false;
  Vector2 buttonMiddle;
  int touchesSeenPressed = 0;
  bool pointerTaken = false;
};

TEST_F(PanelOverTheGame, TakesAPressOnlyInsideItsWindow) {
  EXPECT_TRUE(hasChinese);
  EXPECT_EQ(client.Lua("return Engine.ImmediateGui.drawerCount").As<int>(), 1);
  Tap(buttonMiddle);
  TestCanvas::Shoot("immediate_panel");
  EXPECT_EQ(panelClicks, 1);
  EXPECT_EQ(behindClicks(), 0);
  EXPECT_EQ(touchesSeenPressed, 0);
  EXPECT_TRUE(pointerTaken);

  // Inside the window but beside its button: still the window's.
  Tap({580, kHeight - 300});
  EXPECT_EQ(behindClicks(), 0);

  Tap({100, 100});
  EXPECT_EQ(panelClicks, 1);
  EXPECT_EQ(behindClicks(), 1);
  EXPECT_EQ(touchesSeenPressed, 1);
  EXPECT_FALSE(pointerTaken);

  // The window is drawn over the UI: its dark body inside, the button's blue beside it.
  const Color inside = TestCanvas::Pixel(580, kHeight - 300), outside = TestCanvas::Pixel(100, 100);
  EXPECT_LT(inside.b, 0.3f);
  EXPECT_NEAR(outside.b, 0.8f, 0.05f);
  EXPECT_NEAR(outside.r, 0.2f, 0.05f);

  // Without a drawer the window is gone, and so is its claim.
  ImmediateGui::RemoveDrawer(panel);
  client.RunFrames();
  Tap(buttonMiddle);
  EXPECT_EQ(behindClicks(), 2);
}

TEST_F(PanelOverTheGame, ADrawerThatClosesMoreThanItOpenedIsReportedAndThePanelAfterItWorks) {
  int calls = 0;
  const Delegate<void()> careless{[&] {
    ++calls;
    ImGui::Begin("Careless");
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 0, 0, 255));
    ImGui::PopStyleColor(2);
    ImGui::PopStyleVar();
    ImGui::End();
    ImGui::End();
  }};
  ImmediateGui::RemoveDrawer(panel);
  ImmediateGui::AddDrawer(careless);
  ImmediateGui::AddDrawer(panel);
  client.RunFrames(2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(client.log.Count("closed more than it opened: a window, a colour, a style value"), 2);
  Tap(buttonMiddle);
  EXPECT_EQ(panelClicks, 1);
  EXPECT_EQ(behindClicks(), 0);
  ImmediateGui::RemoveDrawer(careless);
  client.log.Clear();
}

/// The configuration panel fills the screen under its title bar.
TEST(ConfigPanelOverTheGame, FollowsItsNewestResultAndLeavesItsTitleBarClear) {
  TestClient client{Options::Display::Offscreen, "", kWidth, kHeight};
  ModifyGameConfig::Open();
  const Ref<ModifyGameConfig> panel = Node::Find("ModifyGameConfig")->GetComponent<ModifyGameConfig>();
  panel->set_inputDownLoad("http://127.0.0.1/GameConfig.txt");
  for (int i = 0; i < 10; ++i) panel->ChangeBtn();  // three lines each, refused
  client.RunFrames(3);

  const ImGuiWindow* window = ImGui::FindWindowByName("修改 GameConfig.ini 面板");
  ASSERT_NE(window, nullptr);
  const ImGuiWindow* box = nullptr;
  for (const ImGuiWindow* each : ImGui::GetCurrentContext()->Windows) {
    if (each->ParentWindow == window) box = each;
  }
  ASSERT_NE(box, nullptr);
  EXPECT_GT(box->ScrollMax.y, 0.f) << "more lines than the box holds";
  EXPECT_EQ(box->Scroll.y, box->ScrollMax.y) << "the box shows the newest line";

  // A press on the title bar, above where the close button stands, leaves the panel open.
  const float title = window->TitleBarHeight();
  const auto tap = [&](float x, float yDown) {
    TestInput::Press({x, kHeight - yDown});
    client.RunFrames();
    TestInput::Release({x, kHeight - yDown});
    client.RunFrames();
  };
  tap(kWidth - 150, title / 2);
  EXPECT_TRUE(panel->ShowPanal());
  tap(kWidth - 150, window->ContentRegionRect.Min.y + 25);
  EXPECT_FALSE(panel->ShowPanal());
}

}  // namespace
