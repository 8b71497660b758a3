/*
 * Starts the program on a packed game and judges it from outside: by its exit status, by the lines
 * in its output and by pixels of the picture it leaves. Run writes the configuration and bundles
 * afresh and then starts the program at the given size. Pixel and Keep work on the result of that
 * run, so they come after it.
 */
#include <gmock/gmock.h>

#include "base/text/number.h"
#include "engine/platform/device.h"
#include "support/packed_game.h"
#include "support/test_bundles.h"

using testing::HasSubstr;

namespace {

/// A blue panel that fills its layer with a red box in its lower left corner, and a green marker for the overhead
/// canvas, on the UI layer as authored templates are.
constexpr const char* kBag = R"({"layer": 5, "components": [
    {"class": "RectTransform", "anchorMin": 0, "anchorMax": 1, "sizeDelta": 0},
    {"class": "UI.MUI.MPanel"}, {"class": "Image", "color": [0, 0, 1, 1]}],
  "children": [{"name": "corner", "components": [
    {"class": "RectTransform", "anchorMin": 0, "anchorMax": 0, "pivot": 0, "sizeDelta": [100, 100]},
    {"class": "Image", "color": [1, 0, 0, 1]}]}]})";
// Its 40 units stay short of the 60-unit margin, so the marker never overlaps the panel's corner
// box.
constexpr const char* kMarker = R"({"layer": 5, "components": [
    {"class": "RectTransform", "anchorMin": 0, "anchorMax": 0, "pivot": 0, "sizeDelta": [40, 40]},
    {"class": "UI.MUI.MPanel"}, {"class": "Image", "color": [0, 1, 0, 1]}]})";

/// The real program running a game whose entry script builds the game's UI, with its UI bundles in the data folder.
class GameUiProgram : public testing::Test {
 protected:
  /// The configuration gives this machine 60 units of margin at each side, and keeps "ui/main" loaded.
  ShellResult Run(int width, int height) {
    // The braces are doubled because fmt::format reads this string. Only the device flag is filled
    // in, with this machine's own model, so that the margins apply wherever the test runs.
    const std::string config = fmt::format(R"({{"uiCfgs": {{
        "deviceCfgs": {{"deviceCfg": [{{"deviceFlag": "{}", "uiMargrinLeft": "60", "uiMargrinRight": "60"}}]}},
        "uiBundleCfgs": {{"uiBundleCfg": [{{"bundleName": "ui/main", "neverRelease": "1"}}]}}}}}})",
                                           Engine::Device::model());
    // One test may call Run several times on the same game, so the data folder is renewed before
    // the bundles are written.
    TempFolder& data = game.FreshData();
    for (const Engine::PackedBundle& bundle :
         {PackBundle("ui/firstbundle/firstbundle1", {{"uiCfg.json", config}}),
          PackBundle("ui/bag", {{"bag.node.json", kBag}, {"marker.node.json", kMarker}}),
          PackBundle("ui/icons", {{"sword.png", PlainPng(255, 255, 0)}}),
          PackBundle("ui/main", {{"frame.png", PlainPng(0, 255, 255)}})}) {
      data.Write("Data/" + bundle.name, Text::AsText(bundle.bytes));
    }
    return game.Run("", fmt::format("--size {}x{} --fixed-step 0.0333", width, height));
  }
  std::vector<int> Pixel(int x, int y) const { return game.Pixel(x, y); }
  void Keep(const std::string& name) const { game.Keep(name); }

  PackedGame game{"tests/client/ui/game_ui_entry.lua"};
};

TEST_F(GameUiProgram, EachScreenSizeScalesThePanelAndTheMarginsSpareTheOverheadCanvas) {
  struct Size {
    int width, height;
    const char* scale;
  };
  for (const Size& size : {Size{1600, 900, "1.00"}, Size{2400, 1080, "1.20"}, Size{1024, 768, "0.64"}}) {
    const ShellResult run = Run(size.width, size.height);
    // A failed run ends the whole test here, as its pixels would say nothing about the layout.
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr(fmt::format("screen {}x{} scale {} heard 1 margins 60 60 layer 2", size.width,
                                                  size.height, size.scale)));
    Keep(fmt::format("program_game_ui_{}x{}", size.width, size.height));

    // Compares width / height with 16 / 9 in whole numbers. 1600x900 is equal and so matches the
    // height: 900 / 750 = 1.2 pixels per unit. 2400x1080 is wider and gives 1.44; 1024x768 is
    // narrower, matches the width and gives about 0.77.
    const bool matchesWidth = size.width * 900 < size.height * 1600;
    const float pixelsPerUnit = matchesWidth ? size.width / 1334.f : size.height / 750.f;
    // Cut to whole pixels, the margin is 72, 86 and 46 for the three sizes.
    const int margin = static_cast<int>(60 * pixelsPerUnit);
    // A third of the margin is 20 units in: within the marker's 40, but outside the panel.
    EXPECT_EQ(Pixel(margin / 3, 5), (std::vector<int>{0, 255, 0})) << "the marker ignores the margin";
    EXPECT_NE(Pixel(margin / 3, size.height / 2), (std::vector<int>{0, 0, 255})) << "the panel spares it";
    // This point lies about 105 units from the left and 60 up, inside the corner box, which spans
    // 60 to 160 across and 0 to 100 up.
    EXPECT_EQ(Pixel(margin + static_cast<int>(45 * pixelsPerUnit), static_cast<int>(60 * pixelsPerUnit)),
              (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(Pixel(size.width / 2, size.height / 2), (std::vector<int>{0, 0, 255}));
  }
}

TEST_F(GameUiProgram, AClosedIconsBundleIsFreedWithinTenSecondsAndLoadsAgainWhileANeverReleaseOneStays) {
  const ShellResult run = Run(640, 360);
  ASSERT_EQ(run.status, 0) << run.output;
  const size_t shown = run.output.find("icons shown");
  ASSERT_NE(shown, std::string::npos) << run.output;
  // Each search starts where an earlier one matched, so the order of the lines is checked along
  // with their text.
  const size_t freed = run.output.find("sword freed after ", shown);
  ASSERT_NE(freed, std::string::npos) << run.output;
  // The number lies between the phrase and the next " s": a line "sword freed after 9.5 s" would
  // give 9.5.
  const size_t start = freed + std::string_view("sword freed after ").size();
  const std::optional<float> after =
      Text::TryParse<float>(run.output.substr(start, run.output.find(" s", start) - start));
  ASSERT_TRUE(after) << run.output;
  EXPECT_LE(*after, 10.f);
  EXPECT_THAT(run.output.substr(freed), HasSubstr("frame kept true"));
  EXPECT_NE(run.output.find("sword loaded again", freed), std::string::npos) << run.output;
}

}  // namespace
