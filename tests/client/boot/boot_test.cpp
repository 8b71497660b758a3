#include <gmock/gmock.h>

#include <set>

#include "app/client.h"
#include "app/game_entry_lua_e.h"
#include "client/boot/test_game.h"
#include "engine/platform/application.h"
#include "pack/packer.h"
#include "resource/package/package_format.h"
#include "support/download_services.h"
#include "support/program.h"
#include "support/test_nginx.h"
#include "support/test_web_server.h"

using GameEntry::Boot::GameEntryLuaE;
using testing::HasSubstr;

namespace {

std::string Settings(const std::string& server) {
  return fmt::format("{}LogLevelConfig=31\nIsLocal=1\nAPK_CONFIG_URL={}\n", kDownloadSettings, server);
}

size_t Occurrences(std::string_view text, std::string_view part) { return Text::Split(text, part).size() - 1; }

/// The real program, with an empty data folder.
class BootProgram : public testing::Test, public TestGame {
 protected:
  ShellResult Run(const std::string& settings, const std::string& options = "") {
    appFiles.Write("AppFiles/GameConfig.txt", settings);
    return RunShell(fmt::format(
        "timeout 300 {} --app-files {} --data {} --headless --size 160x90 --fixed-step 0.1 --screenshot {} {}",
        ProgramPath("wayfarer"), appFiles.path(), data.path(), data / "shot.png", options));
  }
  Engine::Bitmap Screenshot() const { return Engine::Bitmap::Decode(Text::AsBytes(data.Read("shot.png"))); }

  TempFolder appFiles;
  TempFolder data;
};

TEST_F(BootProgram, GoesFromNothingToAModelOnTheScreen) {
  ASSERT_EQ(RunShell(fmt::format("{} {} {}", ProgramPath("wayfarer-pack"), source.path(), site.path())).status, 0);
  TestNginx nginx(site.path());
  const ShellResult run = Run(Settings(nginx.Url("/")));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("请求LuaE耗时: "));
  EXPECT_THAT(run.output, HasSubstr("hello sword streets"));

  // Fifty requests made one load and one download of the crate, and one of its paint. Five files came before them.
  EXPECT_EQ(Occurrences(run.output, "StartCreate:scene/props/crate"), 1u);
  const std::string requests = Text::Join(nginx.TakeRequests(), "\n");
  EXPECT_EQ(Occurrences(requests, "/LuaE.bytes.md5"), 1u);
  EXPECT_EQ(Occurrences(requests, "206 /V3/ResData.bytes"), 7u);

  const Engine::Bitmap shot = Screenshot();
  EXPECT_THAT(std::span(shot.pixels).subspan((45 * 160 + 80) * 4, 3), testing::ElementsAre(0, 255, 0));
}

TEST_F(BootProgram, AnUpdateFetchesOnlyWhatChanged) {
  const TempFolder game;
  game.Write("LuaE/GameEntry.lua", "Server, UseBigArchive = GlobalConfig.GetValue('APK_CONFIG_URL'), true\n" +
                                       ReadWholeFile("tests/client/download/update.lua"));
  game.Write("Files/big", Noise(20'000'000, 0));
  for (const char* name : {"twin", "界面/图 标"}) game.Write(fmt::format("Files/{}", name), Noise(5000, 1));
  for (int i = 3; i < 200; ++i) game.Write(fmt::format("Files/{}/{}", i % 7, i), Noise(i * i, i));

  TestNginx nginx(site.path());
  const auto publishAndCountFetches = [&] {
    Pack::PackGame(game.path(), site.path());
    EXPECT_EQ(Run(Settings(nginx.Url("/"))).status, 0);
    EXPECT_THAT(RunShell(fmt::format("diff -rq {} {}", game / "Files", data / "Data")).output,
                testing::Not(HasSubstr(game.path())));
    return Occurrences(Text::Join(nginx.TakeRequests(), "\n"), "206 /V");
  };
  EXPECT_EQ(publishAndCountFetches(), 200u);
  EXPECT_EQ(publishAndCountFetches(), 0u);
  game.Write("pack.json", R"({"version": 2})");
  game.Write("Files/twin", "changed");
  EXPECT_EQ(publishAndCountFetches(), 1u);
}

TEST_F(BootProgram, AMissingDownloadKeyStopsStartUp) {
  TestWebServer server;
  const std::string endAfterTheError = fmt::format(
      "2>{0} & until grep -q RunMobile {0} || ! kill -0 $!; do sleep 0.1; done; kill $!; wait $!", data / "errors");
  EXPECT_EQ(Run(Text::Replace(Settings(server.Url("/")), "MAX_PREALLOC", "X"), endAfterTheError).status, 0);
  EXPECT_THAT(data.Read("errors"), HasSubstr("RunMobile The setting DOWNLOAD_MAX_PREALLOC"));
  EXPECT_EQ(server.RequestCount(), 0);
}

/// The client from its first scene on, against a server that goes wrong.
class BootThread : public testing::Test, public TestEngine {
 protected:
  static constexpr const char* kPackage = "/LuaE.bytes.md5";

  BootThread() {
    appFiles.Write("AppFiles/GameConfig.txt", Settings(server.Url("/")));
    ServeScript("print('the script runs')");
    GameEntryLuaE::ShowBox = [this](auto&, auto& first, auto& second) { buttons = {first, second}; };
    Client::Start();
  }

  void ServeScript(std::string_view script) {
    const Bytes package =
        GameEntry::Package::WriteEntryPackage({{"LuaE/GameEntry.lua", {script.begin(), script.end()}}});
    server.Serve(kPackage, std::string(Text::AsText(package)));
  }
  bool AwaitBox() {
    return RunUntil([&] { return !buttons.empty(); }, 200.f);
  }
  void Press(std::string_view label) {
    for (const auto& button : std::exchange(buttons, {})) {
      if (button.label == label) button.press();
    }
  }
  bool AwaitScript() {
    return RunUntil([&] { return log.Count("the script runs") > 0; });
  }

  TestWebServer server;
  std::vector<GameEntryLuaE::Button> buttons;
};

TEST_F(BootThread, WithTheServerDownTheBoxAppearsAndRetryBoots) {
  server.Stop();
  ASSERT_TRUE(AwaitBox());
  server.Start();
  Press("重试");
  EXPECT_TRUE(AwaitScript());
}

TEST_F(BootThread, AFlippedByteGivesSixRequestsAndThenTheBox) {
  server.Inject(kPackage, {.flipByte = 60}, TestWebServer::kAlways);
  ASSERT_TRUE(AwaitBox());
  std::set<std::string> addresses;
  for (const auto& request : server.Requests()) addresses.insert(request.target);
  EXPECT_EQ(server.RequestCount(), 6);
  EXPECT_EQ(addresses.size(), 6u);

  Press("重试");
  ASSERT_TRUE(AwaitBox());
  EXPECT_EQ(server.RequestCount(), 7);
  Press("退出");
  EXPECT_TRUE(Engine::Application::isQuitting());
  EXPECT_EQ(log.Count("the script runs"), 0);
}

TEST_F(BootThread, AnEmptyAnswerStartsNoScript) {
  server.Serve(kPackage, "");
  ASSERT_TRUE(AwaitBox());
  EXPECT_EQ(log.Count("GameEntry"), 0);
}

TEST_F(BootThread, AMistakeInTheScriptIsLoggedOnce) {
  ServeScript("error('the script runs')");
  ASSERT_TRUE(AwaitScript());
  RunFrames(5);
  EXPECT_EQ(log.Count("the script runs"), 1);
}

}  // namespace
