/*
 * Draws the client's controls off screen and checks them by pixels and by values read from Lua.
 * ClientScreen prepares the client's canvas at a chosen size; one test drives a HUD made by a
 * script, the other shows the message box at three sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/boot_screen.h"
#include "app/game_entry_lua_e.h"
#include "engine/assets/scene_loader.h"
#include "engine/controls/text/label.h"
#include "support/test_canvas.h"
#include "support/test_client.h"

using namespace Engine;

namespace {

struct ClientScreen : TestClient {
  ClientScreen(int width, int height) : TestClient(Options::Display::Offscreen, "", width, height) {
    SceneLoader::Load("LogoScene");
    // The logo goes at once, before the canvas is made, so that it is in none of the pictures.
    Node::Find("Logo")->DestroyNow();
    BootScreen::Create();
  }
  // Every test that uses this screen also fails on a logged error.
  ~ClientScreen() { EXPECT_EQ(log.Errors(), ""); }
};

// Finger 1 holds the joystick while finger 2 taps the button, so the two must not disturb each
// other. The pull of 460 pixels upwards is held to 1, and release brings the stick back to 0.
TEST(ControlsFromLua, AButtonABarAndAJoystick) {
  ClientScreen client(1334, 750);
  client.SetGlobal("hud", client.Lua(ReadWholeFile("tests/client/controls/hud.lua")));
  TestInput::Press({140, 140}, 1);
  TestInput::Tap({1200, 80}, 2);
  TestInput::Move({140, 600}, 1);
  client.RunFrames(3);
  TestCanvas::Shoot("hud");
  EXPECT_EQ(TestCanvas::Pixel(240, 720), Color::red);
  // Ten pixels right of the red one there is no red, so the bar ends between them.
  EXPECT_EQ(TestCanvas::Pixel(250, 720).r, 0);
  EXPECT_NEAR(client.Lua("return hud.stick.y").As<float>(), 1, 0.001);
  TestInput::Release({140, 600}, 1);
  client.RunFrames();
  EXPECT_EQ(client.Lua("return hud.stick.y").As<float>(), 0);
}

struct MessageBox : testing::TestWithParam<std::pair<int, int>> {};

TEST_P(MessageBox, ShowsEveryCharacterAtAReadableSize) {
  const auto [width, height] = GetParam();
  ClientScreen client(width, height);
  GameEntry::Boot::GameEntryLuaE::ShowBox("连接网络超时！！！", {"重试"}, {"退出"});
  client.RunFrames();
  TestCanvas::Shoot(fmt::format("box_{}x{}", width, height));

  size_t quads = 0;
  for (const Ref<Label>& label : Node::Find("SimpleMesBox")->GetComponentsInChildren<Label>()) {
    quads += label->generator().vertices().size() / 4;
    EXPECT_GE(label->generator().fontSizeUsed() * label->pixelsPerUnit(), 20);
    const Vector3 center = label->canvas()->worldCamera()->WorldToScreenPoint(label->node().position());
    const auto pixels = Graphics::screen().ReadPixels({int(center.x) - 20, int(center.y) - 10, 40, 20});
    EXPECT_GT(std::ranges::count_if(pixels, [](Color32 pixel) { return pixel.r > 200; }), 40) << label->text();
  }
  // Four vertices make one character: 9 in the message and 2 on each button give 13, so none was
  // cut off.
  EXPECT_EQ(quads, 13u);
}

INSTANTIATE_TEST_SUITE_P(Screens, MessageBox,
                         testing::Values(std::pair(1334, 750), std::pair(2400, 1080), std::pair(1024, 768)));

}  // namespace
