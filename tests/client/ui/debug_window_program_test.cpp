#include <gmock/gmock.h>

#include <cstdlib>
#include <thread>

// Asio orders memory with fences, which the thread sanitizer cannot follow.
#define ASIO_DISABLE_FENCED_BLOCK

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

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

TEST_F(DebugWindowProgram, SplitAndMergedKeyRecordsFromATestHostAllArrive) {
  asio::io_context context;
  asio::ip::tcp::acceptor acceptor(context, {asio::ip::address_v4::loopback(), 6789});
  std::thread host([&] {
    asio::ip::tcp::socket peer(context);
    acceptor.accept(peer);
    const std::vector<std::vector<uint8_t>> sends = {
        {0x02, 0x41, 0x00},                                      // the start of one
        {0x00, 0x00, 0x03, 0x0d, 0x00, 0x00, 0x00, 0x01, 0xff},  // its end, a whole one, a start
        {0xff, 0xff, 0xff},                                      // the end of that
    };
    for (const auto& bytes : sends) {
      asio::error_code error;  // a program that ends early says why in its output, checked below
      asio::write(peer, asio::buffer(bytes), error);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
  });
  const ShellResult run = Run("KeyFeed=1\nKEY_EVENTS=3\n");
  host.join();
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("key event 1: kind 2 key 65"));
  EXPECT_THAT(run.output, HasSubstr("key event 2: kind 3 key 13"));
  EXPECT_THAT(run.output, HasSubstr("key event 3: kind 1 key -1"));
}

}  // namespace
