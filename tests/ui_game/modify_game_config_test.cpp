/*
 * Checks the panel that replaces the local GameConfig.txt with a file fetched over HTTPS. A table
 * test covers which addresses are accepted. The fixture then runs a local HTTPS server, writes an
 * old file at the target, and has Replace enter an address, press the button and wait for the
 * outcome in the panel's text. Both the text and the file on disk are compared, since a failed
 * download must leave the old content.
 */
#include "ui/game/debug/modify_game_config.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "base/text/text.h"
#include "engine/platform/application.h"
#include "engine/scene/node.h"
#include "support/core_services.h"
#include "support/test_web_server.h"

using testing::EndsWith;
using testing::HasSubstr;

namespace {

TEST(ConfigAddress, OnlyHttpsAndAPlainFileNamePass) {
  const std::pair<const char*, bool> cases[] = {
      {"https://127.0.0.1:8443/cfg/GameConfig.txt", true},
      {"HTTPS://host/GameConfig.txt", true},
      {"http://host/GameConfig.txt", false},
      {"file:///etc/GameConfig.txt", false},
      {"/tmp/GameConfig.txt", false},
      {"https://host/..", false},
      {"https://host/.", false},
      {"https://host/", false},
      {"https://host/a..txt", false},
      {"https://host/GameConfig.txt?v=2", false},
      {"https://host/GameConfig.txt#top", false},
      {"https://host/dir\\GameConfig.txt", false},
      {"https://host/%2e%2e", false},
      {"https://host/C:GameConfig.txt", false},
      // The name must be the file's own: not the host's, nor a part of a query or a fragment.
      {"https://GameConfig.txt", false},
      {"https://host/get?file=/GameConfig.txt", false},
      {"https://host/page#/GameConfig.txt", false},
  };
  // CheckAddress answers with the reason for a refusal, so an empty answer means that the address
  // passes.
  for (const auto& [address, passes] : cases)
    EXPECT_EQ(ModifyGameConfig::CheckAddress(address).empty(), passes) << address;
}

class ConfigPanel : public testing::Test {
 protected:
  // The members exist before this body runs, so the server already has its certificate file. The
  // variable is set before any request, since OpenSSL reads it to find the certificates that it
  // accepts.
  ConfigPanel() {
    setenv("SSL_CERT_FILE", secure.certificateFile().c_str(), 1);
    secure.Serve("/GameConfig.txt", "ShowReporter=1\n");
    panel = New<Engine::Node>("panel")->AddComponent<ModifyGameConfig>();
    target = panel->GetTargetPath() + "GameConfig.txt";
    // An output stream creates a file but not its directories. The temporary stream on the next
    // line closes at the end of its statement, so the old content is on disk before a test starts.
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    std::ofstream(target) << "old";
  }

  static std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  /// Replaces from the address and gives the lines that it adds, once its outcome is in.
  std::string Replace(const std::string& address) {
    // The panel appends to one growing text, so the length before the click marks where this
    // request's lines begin.
    const size_t before = panel->resultText().size();
    // The blanks around the address check that the panel trims its input: the messages are later
    // expected to hold the bare address.
    panel->set_inputDownLoad("  " + address + " ");
    panel->ChangeBtn();
    // The request takes two lines, and the outcome one.
    core.RunUntil([&] { return std::ranges::count(panel->resultText().substr(before), '\n') >= 3; }, 30.f);
    return panel->resultText().substr(before);
  }

  // Members are destroyed in reverse order, so the panel reference goes before the server and the
  // server before the core services.
  CoreServices core;
  TestWebServer secure{TestWebServer::Scheme::Https};
  Ref<ModifyGameConfig> panel;
  std::string target;
};

TEST_F(ConfigPanel, ReplacesTheFileFromAnHttpsAddress) {
  EXPECT_EQ(panel->resultText(), ModifyGameConfig::kFirstResult);
  EXPECT_EQ(panel->targetPath(), Engine::Application::dataPath() + "/");
  // The target path already ends in a slash and the Data folder is joined with another, hence the
  // double slash, which the file system reads as one.
  EXPECT_THAT(target, EndsWith("//Data/GameConfig.txt"));

  const std::string result = Replace(secure.Url("/GameConfig.txt"));
  EXPECT_THAT(result, HasSubstr("你想要用远程-->" + secure.Url("/GameConfig.txt") + "<--文件，\n替换本地-->" + target));
  EXPECT_THAT(result, EndsWith("替换成功，重启游戏后测试 。。。\n"));
  EXPECT_EQ(Read(target), "ShowReporter=1\n");
  // No partial download may stay beside the file once it has been replaced.
  EXPECT_FALSE(std::filesystem::exists(target + ".download"));
}

TEST_F(ConfigPanel, RefusalsAndFailuresLeaveTheFileAndSayWhy) {
  secure.Inject("/Missing.txt", {.status = 404});
  secure.Serve("/Dropped.txt", std::string(100000, 'x'));
  // The server announces a long body but breaks off after 10 bytes, so the transfer fails after it
  // has begun, unlike the 404.
  secure.Inject("/Dropped.txt", {.cutAfter = 10});
  struct Case {
    std::string address;
    std::string reason;
  };
  const Case cases[] = {
      {secure.Url("/Missing.txt"), "404"},
      {Text::Replace(secure.Url("/GameConfig.txt"), "https://", "http://"), "https"},
      {secure.Url("/.."), "文件名无效"},
      {secure.Url("/Dropped.txt"), ""},
  };
  for (const Case& c : cases) {
    // The cases share one panel and one target, so a failure must also leave the panel able to
    // take the next address.
    const std::string result = Replace(c.address);
    EXPECT_THAT(result, HasSubstr(c.reason)) << c.address;
    EXPECT_THAT(result, testing::Not(HasSubstr("替换成功"))) << c.address;
    EXPECT_EQ(std::ranges::count(result, '\n'), 3) << result;  // a line that says why
  }
  // The refused GameConfig.txt address names this very file, while the other cases would have
  // created files of their own, which the next checks rule out.
  EXPECT_EQ(Read(target), "old");
  EXPECT_FALSE(std::filesystem::exists(panel->GetTargetPath() + "Dropped.txt"));
  EXPECT_FALSE(std::filesystem::exists(panel->GetTargetPath() + "Missing.txt"));

  const size_t before = panel->resultText().size();
  panel->set_inputDownLoad("");
  panel->ChangeBtn();  // an empty address: the request line, and nothing started
  EXPECT_EQ(panel->resultText().substr(before),
            "你想要用远程--><--文件，\n替换本地-->" + panel->GetTargetPath() + "<--文件 。。。\n");
}

TEST_F(ConfigPanel, IsDrawnUntilClosed) {
  core.RunFrames(2);
  EXPECT_TRUE(panel->ShowPanal());
  panel->Close();
  core.RunFrames(2);
  EXPECT_FALSE(panel->ShowPanal());
}

}  // namespace
