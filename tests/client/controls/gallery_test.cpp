#include <gtest/gtest.h>

#include "app/boot_screen.h"
#include "engine/assets/scene_loader.h"
#include "support/test_canvas.h"
#include "support/test_client.h"

using namespace Engine;
using namespace TestInput;

namespace {

/// The gallery on the client's own root canvas, one unit a pixel.
struct Gallery : testing::Test, TestClient {
  Gallery() : TestClient(Options::Display::Offscreen, "", 1334, 750) {
    SceneLoader::Load("LogoScene");
    Node::Find("Logo")->DestroyNow();
    BootScreen::Create();
    SetGlobal("gallery", Lua(ReadWholeFile("tests/client/controls/gallery.lua")));
    RunFrames(2);
  }
  ~Gallery() override { EXPECT_EQ(log.Errors(), ""); }

  float Number(const std::string& expression) { return Lua("return " + expression).As<float>(); }
  bool Holds(const std::string& expression) { return Lua("return " + expression).As<bool>(); }
  /// Moves a held finger there in that many frames.
  void Slide(const Vector2& from, const Vector2& to, int frames) {
    for (int i = 1; i <= frames; ++i) Move(Vector2::Lerp(from, to, i / float(frames))), RunFrames();
  }
};

TEST_F(Gallery, EveryControlTakesRealInput) {
  TestCanvas::Shoot("gallery_start");
  EXPECT_TRUE(Holds("gallery.on.isOn and not gallery.off.isOn and gallery.members.A.isOn"));

  // The group's B, then the disabled toggle, which does not change.
  Tap({158, 472}), RunFrames(2);
  Tap({58, 572}), RunFrames(2);
  EXPECT_TRUE(Holds("gallery.members.B.isOn and not gallery.members.A.isOn and not gallery.members.C.isOn"));
  EXPECT_TRUE(Holds("gallery.group:FirstToggleOn() == gallery.members.B and gallery.disabled.isOn"));

  // The top slider, taken by its handle at its start and dragged halfway, shown while it is held.
  Press({380, 678}), RunFrames();
  Slide({380, 678}, {580, 678}, 5);
  RunSeconds(0.2f);
  TestCanvas::Shoot("gallery_drag");
  Release({580, 678}), RunFrames();
  EXPECT_NEAR(Number("gallery.value"), 0.5, 1e-4);

  // A tap on the first row's button clicks it; a fling that starts on the eleventh row's does not.
  Tap({1217, 671}), RunFrames(2);
  EXPECT_EQ(Number("gallery.clicks"), 1);
  const float changes = Number("gallery.changes");
  Press({1217, 271}), RunFrames();
  Slide({1217, 271}, {1217, 471}, 5);
  Release({1217, 471}), RunFrames();
  RunFrames(3);
  TestCanvas::Shoot("gallery_fling");
  EXPECT_GT(Number("gallery.view.velocity.y"), 500);
  EXPECT_EQ(Number("gallery.clicks"), 1);
  EXPECT_GT(Number("gallery.changes"), changes + 7);
  const float gliding = Number("gallery.view.content.anchoredPosition.y");
  RunSeconds(5);
  TestCanvas::Shoot("gallery_rest");
  EXPECT_GT(Number("gallery.view.content.anchoredPosition.y"), gliding + 100);
  EXPECT_EQ(Number("gallery.view.velocity.y"), 0);
  EXPECT_NEAR(Number("gallery.bar.value"), Number("gallery.view.verticalNormalizedPosition"), 1e-6);
  EXPECT_LT(Number("gallery.bar.value"), 0.99);
  EXPECT_NEAR(Number("gallery.bar.size"), 630 / 40000.f, 1e-6);
  EXPECT_NEAR(Number("gallery.at.y"), Number("gallery.view.verticalNormalizedPosition"), 1e-6);
}

}  // namespace
