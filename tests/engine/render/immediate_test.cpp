#include <imgui.h>

#include "engine/render/immediate/immediate_gui.h"
#include "support/test_canvas.h"
#include "support/test_stage.h"

namespace Engine {
namespace {

/// A window of the immediate-mode pass over a canvas box, 300 by 200 pixels on a screen of 400 by 300.
struct ImmediateMode : testing::Test, TestCanvas {
  ImmediateMode() : TestCanvas(Options::Display::Offscreen, 400, 300) {
    AddBox({0, 0, 400, 300}, nullptr, Color::blue);
    ImmediateGui::AddDrawer(panel);
  }
  ~ImmediateMode() override { ImmediateGui::RemoveDrawer(panel); }

  void DrawPanel() {
    ImGui::SetNextWindowPos({20, 20});
    ImGui::SetNextWindowSize({200, 150});
    ImGui::Begin("Panel", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize);
    ImGui::InputText("##address", address, sizeof address);
    fieldIsActive = ImGui::IsItemActive();
    ImGui::End();
  }

  /// From the library's top left to the game's bottom left.
  static Vector2 OnScreen(float x, float y) { return {x, 300.f - y}; }

  char address[64] = "";
  bool fieldIsActive = false;
  const Delegate<void()> panel{[this] { DrawPanel(); }};
};

TEST_F(ImmediateMode, AFocusedFieldTakesTheKeysThatGoDownWhileTheGameKeepsItsOwn) {
  RunFrames(2);
  TestInput::KeyDown(KeyCode::W);
  TestInput::Tap(OnScreen(120, 60));
  RunFrames(3);
  ASSERT_TRUE(fieldIsActive);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(ImmediateGui::hasKeyboard());

  Input::Inject(TextEvent{"旅人"});
  TestInput::KeyDown(KeyCode::A);
  RunFrames();
  EXPECT_STREQ(address, "旅人");
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  TestInput::KeyUp(KeyCode::W);
  RunFrames();
  EXPECT_FALSE(Input::GetKey(KeyCode::W));

  // A press outside gives the keyboard back; the key it held still goes up inside.
  TestInput::Tap(OnScreen(300, 250));
  RunFrames(3);
  EXPECT_FALSE(fieldIsActive);
  TestInput::KeyUp(KeyCode::A);
  Input::Inject(TextEvent{"w"});
  RunFrames();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
  EXPECT_EQ(Input::inputString(), "w");
  EXPECT_EQ(log.Errors(), "");
}

TEST_F(ImmediateMode, ADrawerThatFailsCostsOnlyItsOwnWindows) {
  int calls = 0;
  const auto broken = Delegate<void()>([&] {
    ++calls;
    ImGui::Begin("Broken");
    ImGui::PushID("left open");
    throw std::runtime_error("the drawer broke");
  });
  ImmediateGui::AddDrawer(broken);
  ImmediateGui::AddDrawer(broken);
  RunFrames(3);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(ImmediateGui::drawerCount(), 2);
  EXPECT_NE(log.Errors().find("the drawer broke"), std::string::npos);
  EXPECT_GT(log.Count("unfinished"), 0);
  // The panel is still drawn, in the library's own dark colours, with the canvas around it.
  EXPECT_LT(Pixel(100, 200).b, 0.5f);
  EXPECT_TRUE(LooksLike(Pixel(300, 100), Color::blue));

  ImmediateGui::RemoveDrawer(broken);
  RunFrames();
  EXPECT_EQ(calls, 3);
}

TEST_F(ImmediateMode, DrawersMayRemoveThemselvesAndEachOtherWhileTheyRun) {
  int once = 0, after = 0;
  Delegate<void()> self;
  self = Delegate<void()>([&] {
    ++once;
    ImmediateGui::RemoveDrawer(self);
    ImmediateGui::RemoveDrawer(panel);
    ImmediateGui::AddDrawer(panel);
  });
  ImmediateGui::AddDrawer(self);
  ImmediateGui::AddDrawer(Delegate<void()>([&] { ++after; }));
  RunFrames(2);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(after, 2);
  EXPECT_EQ(ImmediateGui::drawerCount(), 2);
  EXPECT_LT(Pixel(100, 200).b, 0.5f);
}

TEST_F(ImmediateMode, TheMouseAndTheWheelAreTakenOverTheWindowOnly) {
  RunFrames(2);
  const struct {
    Vector2 at;
    bool isOverWindow;
  } places[] = {{OnScreen(120, 60), true}, {OnScreen(300, 250), false}, {OnScreen(150, 150), true}};
  for (const auto& [at, isOverWindow] : places) {
    SCOPED_TRACE(isOverWindow);
    TestInput::MoveMouse(at);
    TestInput::Wheel(1.f);
    TestInput::KeyDown(KeyCode::Mouse0);
    RunFrames();
    EXPECT_EQ(Input::mouseScrollDelta().y, isOverWindow ? 0.f : 1.f);
    EXPECT_EQ(Input::GetMouseButtonDown(0), !isOverWindow);
    EXPECT_EQ(Input::touchCount(), isOverWindow ? 0 : 1);
    EXPECT_EQ(ImmediateGui::hasPointer(), isOverWindow);
    // Held, the pointer stays with whoever had the press, over the window or not.
    TestInput::MoveMouse(OnScreen(390, 290));
    RunFrames();
    EXPECT_EQ(Input::GetMouseButton(0), !isOverWindow);
    TestInput::KeyUp(KeyCode::Mouse0);
    RunFrames();
    EXPECT_EQ(Input::GetMouseButtonUp(0), !isOverWindow);
    EXPECT_FALSE(ImmediateGui::hasPointer());
  }
  // The last press was on the window's body, not its field.
  EXPECT_FALSE(fieldIsActive);
}

}  // namespace
}  // namespace Engine
