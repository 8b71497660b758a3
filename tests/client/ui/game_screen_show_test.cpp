#include <gtest/gtest.h>

#include "app/boot_screen.h"
#include "engine/assets/scene_loader.h"
#include "engine/platform/application.h"
#include "engine/render/pipeline/graphics.h"
#include "support/test_bundles.h"
#include "support/test_canvas.h"
#include "support/test_client.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/game/ui_game_res_bundle.h"
#include "ui/game/ui_game_res_mgr.h"

using namespace Engine;

namespace {

/// The first UI bundle names a device whose screen loses 60 units at each side, and a bundle that is never released.
constexpr const char* kConfig = R"({"uiCfgs": {
    "deviceCfgs": {"deviceCfg": [{"deviceFlag": "Notched", "uiMargrinLeft": "60", "uiMargrinRight": "60"}]},
    "uiBundleCfgs": {"uiBundleCfg": [{"bundleName": "ui/main", "neverRelease": "1"}]}}})";

/// A blue panel that fills its layer, with a red box in its lower left corner; a green marker for the overhead canvas.
/// Both are on the UI layer, as authored templates are.
constexpr const char* kBag = R"({"layer": 5, "components": [
    {"class": "RectTransform", "anchorMin": 0, "anchorMax": 1, "sizeDelta": 0},
    {"class": "UI.MPanel"}, {"class": "Image", "color": [0, 0, 1, 1]}],
  "children": [{"name": "corner", "components": [
    {"class": "RectTransform", "anchorMin": 0, "anchorMax": 0, "pivot": 0, "sizeDelta": [100, 100]},
    {"class": "Image", "color": [1, 0, 0, 1]}]}]})";
constexpr const char* kMarker = R"({"layer": 5, "components": [
    {"class": "RectTransform", "anchorMin": 0, "anchorMax": 0, "pivot": 0, "sizeDelta": [40, 40]},
    {"class": "UI.MPanel"}, {"class": "Image", "color": [0, 1, 0, 1]}]})";

struct GameScreenShow : TestClient {
  GameScreenShow(int width, int height) : TestClient(Options::Display::Offscreen, "", width, height) {
    for (const PackedBundle& bundle : {PackBundle("ui/firstbundle/firstbundle1", {{"uiCfg.json", kConfig}}),
                                       PackBundle("ui/bag", {{"bag.node.json", kBag}, {"marker.node.json", kMarker}}),
                                       PackBundle("ui/icons", {{"sword.png", PlainPng(255, 255, 0)}}),
                                       PackBundle("ui/main", {{"frame.png", PlainPng(0, 255, 255)}})}) {
      data.Write("Data/" + bundle.name, Text::AsText(bundle.bytes));
    }
    SceneLoader::Load("LogoScene");
    Node::Find("Logo")->DestroyNow();
    BootScreen::Create();
    UIGScreenMgr::DeviceModel = [] { return std::string("Notched"); };
  }
  ~GameScreenShow() {
    UIGScreenMgr::DeviceModel = nullptr;
    EXPECT_EQ(log.Errors(), "");
  }

  /// Builds the screen from Lua, draws it and saves it as game_screen_<size>.png.
  void Build() {
    SetGlobal("seen", Lua(ReadWholeFile("tests/client/ui/game_screen.lua")));
    RunFrames(3);
    TestCanvas::Shoot(fmt::format("game_screen_{}x{}", Screen::width(), Screen::height()));
  }
  static Color Pixel(float x, float y) {
    return Graphics::screen().ReadPixel(static_cast<int>(x), static_cast<int>(y));
  }
};

/// What each screen shows: the scale of design units, and where a point 30 units in from the left lands in pixels.
struct Size {
  int width, height;
  float scale;
};

void ShowsTheScreen(const Size& size) {
  GameScreenShow client(size.width, size.height);
  client.Build();
  EXPECT_EQ(client.Lua("return seen.heard").As<int>(), 1);
  EXPECT_FLOAT_EQ(client.Lua("return seen.scale").As<float>(), size.scale);
  EXPECT_EQ(client.Lua("return seen.bag.layerNum").As<int>(), 2);

  // Canvas units per pixel: the canvas is 1334 wide when it matches the width, 750 high when it matches the height.
  const bool matchesWidth = size.width * 900 < size.height * 1600;
  const float pixelsPerUnit = matchesWidth ? size.width / 1334.f : size.height / 750.f;
  const float margin = 60.f * pixelsPerUnit;
  // The marker ignores the margin; the panel and its corner box start after it.
  EXPECT_EQ(GameScreenShow::Pixel(margin / 3, 5), Color::green);
  EXPECT_NE(GameScreenShow::Pixel(margin / 3, size.height / 2.f), Color::blue);
  EXPECT_EQ(GameScreenShow::Pixel(margin + 45 * pixelsPerUnit, 60 * pixelsPerUnit), Color::red);
  EXPECT_EQ(GameScreenShow::Pixel(size.width / 2.f, size.height / 2.f), Color::blue);
  EXPECT_NE(GameScreenShow::Pixel(size.width - margin / 3, size.height / 2.f), Color::blue);
}

TEST(GameScreenFromLua, LayersAndAPanelAt1600x900) { ShowsTheScreen({1600, 900, 1.f}); }
TEST(GameScreenFromLua, LayersAndAPanelAt2400x1080) { ShowsTheScreen({2400, 1080, 1.2f}); }
TEST(GameScreenFromLua, LayersAndAPanelAt1024x768) { ShowsTheScreen({1024, 768, 0.64f}); }

TEST(GameScreenFromLua, AnUnusedBundleIsFreedWithinTenSecondsAndLoadsAgainButANeverReleaseOneStays) {
  GameScreenShow client(800, 450);
  client.Build();
  client.Lua(R"(
    sword = IU.resMgr:GetResData("ui/icons/sword.png")
    frame = IU.resMgr:GetResData("ui/main/frame.png")
    loads = 0
    for _, record in ipairs({sword, frame}) do
      record:AddResRefer()
      record:TryLoad(function() loads = loads + 1 end, nil)
    end
  )");
  ASSERT_TRUE(client.RunUntilLua("loads == 2"));
  // The panel that showed them closes.
  client.Lua("sword:RemoveResRefer() frame:RemoveResRefer() kept = sword.sprite");
  client.RunSeconds(10.5f);
  EXPECT_EQ(client.Lua("return tostring(sword.bundle.state)").As<std::string>(),
            client.Lua("return tostring(UI.UIRes.BundleState.Empty)").As<std::string>());
  client.RunFrames(2);
  EXPECT_FALSE(Cast<EngineObject>(client.Lua("return kept").object())) << "the resource system let go of it";
  EXPECT_FALSE(client.Lua("return sword:GetResObj() ~= nil").As<bool>());
  EXPECT_TRUE(client.Lua("return frame.isReady and frame.obj ~= nil").As<bool>());

  client.Lua("sword:TryLoad(function() loads = loads + 1 end, nil)");
  ASSERT_TRUE(client.RunUntilLua("loads == 3"));
  EXPECT_TRUE(client.Lua("return sword.obj ~= nil").As<bool>());
}

}  // namespace
