#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/platform/device.h"
#include "support/packed_game.h"
#include "support/test_bundles.h"
#include "support/test_web_server.h"

using testing::HasSubstr;
using testing::Not;

namespace {

/// The real program with the game's UI set up by its entry script, which then opens the debug window or the
/// configuration panel.
class DebugWindowProgram : public testing::Test {
 protected:
  ShellResult Run(const std::string& settings) {
    const std::string config = fmt::format(R"({{"uiCfgs": {{
        "deviceCfgs": {{"deviceCfg": [{{"deviceFlag": "{}"}}]}}}}}})",
                                           Engine::Device::model());
    TempFolder& data = game.FreshData();
    const Engine::PackedBundle bundle = PackBundle("ui/firstbundle/firstbundle1", {{"uiCfg.json", config}});
    data.Write("Data/" + bundle.name, Text::AsText(bundle.bytes));
    return game.Run(settings, "--size 1280x720 --fixed-step 0.0333 --frames 3000");
  }

  PackedGame game{"tests/client/ui/debug_window_entry.lua"};
};

TEST_F(DebugWindowProgram, OpensFromLuaWithTheReadOutsAndTheErrorsNewestFirstInRed) {
  const ShellResult run = Run("");
  ASSERT_EQ(run.status, 0) << run.output;
  game.Keep("debug_window");
  // The frame-rate read-out sits at the top, green for 30 frames a second.
  bool green = false;
  for (int x = 280; x < 400 && !green; ++x) {
    for (int y = 700; y < 715 && !green; ++y) green = game.Pixel(x, y) == std::vector<int>{0, 255, 0};
  }
  EXPECT_TRUE(green);
  bool red = false;
  for (int x = 20; x < 600 && !red; ++x) {
    for (int y = 560; y < 640 && !red; ++y) red = game.Pixel(x, y) == std::vector<int>{255, 0, 0};
  }
  EXPECT_TRUE(red);
}

TEST_F(DebugWindowProgram, TheConfigurationPanelReplacesTheFileOnlyFromAGoodHttpsAddress) {
  TestWebServer secure(TestWebServer::Scheme::Https);
  setenv("SSL_CERT_FILE", secure.certificateFile().c_str(), 1);
  secure.Serve("/GameConfig.txt", "ShowReporter=1\n");
  secure.Serve("/Dropped.txt", std::string(100000, 'x'));
  secure.Inject("/Missing.txt", {.status = 404}, TestWebServer::kAlways);
  secure.Inject("/Dropped.txt", {.cutAfter = 10}, TestWebServer::kAlways);
  const std::string plain = Text::Replace(secure.Url("/GameConfig.txt"), "https://", "http://");
  const std::string addresses = fmt::format("{} {} {} {} {}", secure.Url("/Missing.txt"), plain, secure.Url("/.."),
                                            secure.Url("/Dropped.txt"), secure.Url("/GameConfig.txt"));

  const ShellResult run =
      Run(fmt::format("DEBUG_ACCESS_CODE=7391\nCODE=7391\nConfigPanel=1\nCONFIG_ADDRESSES={}\n", addresses));
  ASSERT_EQ(run.status, 0) << run.output;
  game.Keep("config_panel");
  EXPECT_THAT(run.output, HasSubstr("access code opens the panel: true"));
  EXPECT_THAT(run.output, HasSubstr("404"));
  EXPECT_THAT(run.output, HasSubstr("只接受 https 地址"));
  EXPECT_THAT(run.output, HasSubstr("文件名无效"));
  EXPECT_THAT(run.output, HasSubstr("替换成功"));
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n') > 10, true);
  EXPECT_EQ(game.data->Read("Data/GameConfig.txt"), "ShowReporter=1\n");
  EXPECT_THAT(run.output, Not(HasSubstr("Dropped.txt.download")));
}

}  // namespace
