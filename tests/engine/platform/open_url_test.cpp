/*
 * Checks how Application::OpenURL treats an address before a launcher gets it and how the launch
 * itself is done. The first test swaps in a launcher that records its argument list, so nothing is
 * started. The second keeps the default launcher and lets it find a script named xdg-open through
 * PATH, then waits for the file that the script writes.
 */
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "engine/platform/application.h"
#include "support/test_engine.h"

namespace {

using namespace Engine;
using testing::ElementsAre;

class OpenUrl : public testing::Test {
 protected:
  // The launcher set in a test captures locals of that test by reference, so it has to be dropped
  // before the next test runs.
  ~OpenUrl() override { Application::SetUrlLauncher(nullptr); }

  TestEngine engine;
};

TEST_F(OpenUrl, OnlyWebAddressesReachTheLauncherAsOneArgument) {
  std::vector<std::vector<std::string>> launched;
  Application::SetUrlLauncher([&](const std::vector<std::string>& arguments) {
    launched.push_back(arguments);
    return true;
  });
  const std::pair<const char*, const char*> accepted[] = {
      {"https://example.com/a?b=1&c=2;d", "https://example.com/a?b=1&c=2;d"},
      {"HTTP://Example.com", "HTTP://Example.com"},
      {"http://host/a b/$(reboot)`x`", "http://host/a%20b/$(reboot)`x`"},
      {"https://例え.jp/", "https://%E4%BE%8B%E3%81%88.jp/"},
  };
  // The list is cleared for each address, so the match proves one launch with exactly two
  // arguments. A space is sent as %20 and 例 as %E4%BE%8B, while $, brackets and backquotes go
  // through unchanged.
  for (const auto& [url, sent] : accepted) {
    launched.clear();
    EXPECT_TRUE(Application::OpenURL(url)) << url;
    EXPECT_THAT(launched, ElementsAre(ElementsAre("xdg-open", sent))) << url;
  }

  launched.clear();
  for (const char* url :
       {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://host/", "mailto:a@b.c", "http:/host", "https://",
        "http:///path", " https://host", "https://host/\n--new-window", "httpx://host", "-https://host"}) {
    EXPECT_FALSE(Application::OpenURL(url)) << url;
  }
  EXPECT_TRUE(launched.empty());
  // One message for each of the twelve refused addresses.
  EXPECT_EQ(engine.log.Count("was not opened"), 12);

  Application::SetUrlLauncher([](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
  EXPECT_EQ(engine.log.Count("could not be started"), 1);
}

TEST_F(OpenUrl, TheDefaultLauncherStartsTheHandlerWithoutAShell) {
  // A stand-in handler first on the search path, which writes down the arguments it was given.
  TempFolder bin;
  const std::string record = bin / "arguments.txt";
  // The script writes to a .part file and then renames it, so the waiting loop can't see a
  // half-written record.
  const std::string handler =
      bin.Write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + record + ".part\"\n" + "mv \"" + record +
                                ".part\" \"" + record + "\"\n");
  chmod(handler.c_str(), 0755);
  setenv("PATH", (bin.path() + ':' + getenv("PATH")).c_str(), 1);

  // Each of these would leave a file behind if a shell read the address.
  const std::string url = "https://example.com/$(touch${IFS}" + bin.path() + "/a)?x=`touch${IFS}" + bin.path() +
                          "/b`;touch${IFS}" + bin.path() + "/c&y=|touch${IFS}" + bin.path() + "/d";
  ASSERT_TRUE(Application::OpenURL(url));
  // The handler runs as another process, so its record is polled for, with a limit of 20 seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!bin.Has("arguments.txt") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The leading 1 is the script's argument count: the address arrived whole, not split at its
  // semicolons or ampersand.
  EXPECT_EQ(bin.Read("arguments.txt"), "1\n" + url + "\n");
  for (const char* trace : {"a", "b", "c", "d"}) EXPECT_FALSE(bin.Has(trace)) << trace;
}

}  // namespace
