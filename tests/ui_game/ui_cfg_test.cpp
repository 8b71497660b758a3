/*
 * Tests the UI configuration: JSON text is parsed into device margins and bundle entries, which
 * are then queried by name. Most tests hand the text to the manager directly, and the last one has
 * it read uiCfg.json from a resource bundle and refresh the screen. The managers are reached
 * through static pointers in IU and GIU, so the fixture sets them up before each test and clears
 * them afterwards.
 */
#include <gtest/gtest.h>

#include "support/test_bundles.h"
#include "support/test_engine.h"
#include "ui/framework/core/iu.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_cfg_mgr.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/game/ui_game_res_mgr.h"

namespace {

using UI::UiCfg::CfgRecord;

// Gathers the four out parameters of the margin query in the order that the query takes them, so a
// test can compare them in one step.
struct Margins {
  float left, top, right, bottom;
  bool operator==(const Margins&) const = default;
};

// GoogleTest finds this operator and prints the margins in a failure instead of their raw bytes.
std::ostream& operator<<(std::ostream& out, const Margins& m) {
  return out << m.left << " " << m.top << " " << m.right << " " << m.bottom;
}

/// A configuration with the given device and bundle entries, as JSON arrays.
std::string ConfigText(const std::string& devices, const std::string& bundles = "[]") {
  // The arguments are pasted in as they are, so they must be valid JSON arrays; an empty bundle
  // list still gives a complete document.
  return R"({"uiCfgs": {"deviceCfgs": {"deviceCfg": )" + devices + R"(}, "uiBundleCfgs": {"uiBundleCfg": )" + bundles +
         "}}}";
}

// The engine is a base class, so it starts before the managers below are created and ends after
// they are released.
class GameUiConfiguration : public testing::Test, public TestEngine {
 protected:
  GameUiConfiguration() {
    IU::cfgMgr = cfgMgr;
    IU::resMgr = resMgr;
  }
  ~GameUiConfiguration() override {
    // The pointers are static, so without this the next test would find this test's managers in
    // them.
    IU::cfgMgr = nullptr;
    IU::resMgr = nullptr;
    GIU::screenMgr = nullptr;
  }

  void Parse(const std::string& text) { cfgMgr->ParseUiCfgJson(CfgRecord::ReadFile(text)); }
  Margins MarginsOf(const std::string& device) {
    // Starting from -1 shows that the query writes all four values: an unknown device must give
    // zeros, not leave the arguments alone.
    Margins m{-1, -1, -1, -1};
    cfgMgr->GetDeviceUiMargrinLTRB(device, m.left, m.top, m.right, m.bottom);
    return m;
  }

  const Ref<UIGCfgMgr> cfgMgr = New<UIGCfgMgr>();
  const Ref<UIGameResMgr> resMgr = New<UIGameResMgr>();
};

TEST_F(GameUiConfiguration, DeviceMarginsComeInTheOrderLeftTopRightBottomAndTheLastEntryOfADeviceWins) {
  Parse(ConfigText(R"([
      {"deviceFlag": "Phone A", "uiMargrinTop": "0", "uiMargrinRight": "0", "uiMargrinBottom": "0",
       "uiMargrinLeft": "60.5"},
      {"deviceFlag": "Phone B", "uiMargrinLeft": "10", "uiMargrinTop": "20", "uiMargrinRight": "30",
       "uiMargrinBottom": "40"},
      {"deviceFlag": "Phone B", "uiMargrinLeft": "1", "uiMargrinTop": "2", "uiMargrinRight": "3",
       "uiMargrinBottom": "4"},
      {"deviceFlag": "", "uiMargrinLeft": "99"},
      {"uiMargrinLeft": "98"},
      {"deviceFlag": "Phone C", "uiMargrinLeft": "wide", "uiMargrinRight": "7"}])"));
  EXPECT_EQ(MarginsOf("Phone A"), (Margins{60.5f, 0, 0, 0}));
  // Both entries for this device are complete, and the later one replaces 10, 20, 30, 40 with 1,
  // 2, 3, 4.
  EXPECT_EQ(MarginsOf("Phone B"), (Margins{1, 2, 3, 4}));
  // Device names are compared with their case.
  EXPECT_EQ(MarginsOf("phone b"), (Margins{0, 0, 0, 0}));
  EXPECT_EQ(MarginsOf(""), (Margins{0, 0, 0, 0}));
  EXPECT_FALSE(cfgMgr->GetDeviceXml(""));
  // A margin that is no number must not stop the frame that applies it: it counts as 0, with a warning.
  EXPECT_EQ(MarginsOf("Phone C"), (Margins{0, 0, 7, 0}));
  // The margins of this device were asked for once, and the bad value was reported once.
  EXPECT_EQ(log.Count("\"wide\""), 1);
}

TEST_F(GameUiConfiguration, EachLoadReplacesTheDevicesButNeverReleaseOnlyGrows) {
  Parse(ConfigText(R"([{"deviceFlag": "Old", "uiMargrinLeft": "5"}])",
                   R"([{"bundleName": "ui/main", "neverRelease": "1"},
                       {"bundleName": "ui/bag", "neverRelease": "true", "parentName": "ui/main"},
                       {"bundleName": "ui/shop", "neverRelease": "01"},
                       {"bundleName": "", "neverRelease": "1"}])"));
  // Only the exact text "1" marks a bundle: "true" and "01" do not, and the name is compared with
  // its case.
  EXPECT_TRUE(cfgMgr->IsBundleNeverRelease("ui/main"));
  EXPECT_FALSE(cfgMgr->IsBundleNeverRelease("UI/main"));
  EXPECT_FALSE(cfgMgr->IsBundleNeverRelease("ui/bag"));
  EXPECT_FALSE(cfgMgr->IsBundleNeverRelease("ui/shop"));
  EXPECT_FALSE(cfgMgr->IsBundleNeverRelease(""));
  // The parent is recorded even though the same entry does not mark the bundle.
  EXPECT_EQ(cfgMgr->GetBundleParentName("ui/bag"), "ui/main");

  // This text has an empty bundle list, yet ui/main stays marked, while the old device is gone.
  Parse(ConfigText(R"([{"deviceFlag": "New", "uiMargrinLeft": "6"}])"));
  EXPECT_FALSE(cfgMgr->GetDeviceXml("Old"));
  EXPECT_EQ(MarginsOf("New").left, 6.f);
  EXPECT_TRUE(cfgMgr->IsBundleNeverRelease("ui/main"));

  // Text without the uiCfgs part still counts as a load and empties the device list.
  Parse(R"({"other": {}})");
  EXPECT_FALSE(cfgMgr->GetDeviceXml("New"));

  // The entry form that scripts call does both halves.
  const auto entry = New<UI::UiCfg::UiBundleNote>();
  entry->NeverRelease = "1";
  entry->ParentName = "ui/main";
  cfgMgr->ParseBundleCfgsJson("ui/chat", entry);
  cfgMgr->ParseBundleCfgsJson("", entry);
  EXPECT_TRUE(cfgMgr->IsBundleNeverRelease("ui/chat"));
  EXPECT_EQ(cfgMgr->GetBundleParentName("ui/chat"), "ui/main");
}

/// Counts how often the margins are applied.
struct CountingScreen : UIGScreenMgr {
  // Replaces the real layout work, so the test needs no main UI to see that a refresh was asked
  // for.
  void RefreshMainUIRect() override { ++refreshes; }
  int refreshes = 0;
};

TEST_F(GameUiConfiguration, TheFileIsReadFromTheFirstUiBundleAndItsMarginsApplyAtOnce) {
  const auto screen = New<CountingScreen>();
  GIU::screenMgr = screen;
  int& refreshes = screen->refreshes;
  // The bundle is not there yet, so nothing is read and no refresh follows.
  cfgMgr->ParseUiCfg();
  EXPECT_EQ(refreshes, 0);

  const std::string text = ConfigText(R"([{"deviceFlag": "Tablet", "uiMargrinBottom": "12"}])");
  // The file is looked up in a bundle under this name, so registering it is all that changes
  // between the two calls.
  resMgr->AddResBundle("ui/firstbundle/firstbundle1", OpenBundle("firstbundle1", {{"uiCfg.json", text}}), true);
  cfgMgr->ParseUiCfg();
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(MarginsOf("Tablet"), (Margins{0, 0, 0, 12}));
}

}  // namespace
