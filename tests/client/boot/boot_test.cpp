/*
 * Checks how the client boots, in two ways. BootProgram starts the built program as a process of
 * its own through the shell and judges it by its exit status, output, screenshot and data folder.
 * BootThread runs the client inside the test, steps its frames, and changes what the web server
 * answers between them. Both write a configuration that names the server, mostly through Settings,
 * before the client starts. TestGame supplies the source that is packed and served to the real
 * program.
 */
#include <gmock/gmock.h>

#include <set>

#include "app/client.h"
#include "client/boot/test_game.h"
#include "engine/controls/canvas/canvas.h"
#include "engine/controls/text/label.h"
#include "engine/platform/application.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/time.h"
#include "pack/packer.h"
#include "resource/package/package_format.h"
#include "support/download_services.h"
#include "support/program.h"
#include "support/test_input.h"
#include "support/test_nginx.h"
#include "support/test_web_server.h"

using testing::HasSubstr;

namespace {

// The result ends with a line break, so a caller can append further KEY=value lines to it, as
// BootThread does.
std::string Settings(const std::string& server) {
  return fmt::format("{}LogLevelConfig=31\nIsLocal=1\nAPK_CONFIG_URL={}\n", kDownloadSettings, server);
}

// Splitting at n places gives n + 1 pieces: "a,b,c" at "," gives three, so two occurrences. This
// relies on Split keeping empty pieces and returning one piece when the part is absent; with none,
// the subtraction would wrap around.
size_t Occurrences(std::string_view text, std::string_view part) { return Text::Split(text, part).size() - 1; }

/// The real program, with an empty data folder.
class BootProgram : public testing::Test, public TestGame {
 protected:
  // The options go unquoted to the end of the command line, so they may hold shell syntax as well
  // as flags. A program that hangs is ended after 300 seconds, and the status is then not 0. The
  // data folder is kept from one call to the next within a test, so a second run finds what the
  // first one stored.
  ShellResult Run(const std::string& settings, const std::string& options = "") {
    appFiles.Write("AppFiles/GameConfig.txt", settings);
    return RunShell(fmt::format(
        "timeout 300 {} --app-files {} --data {} --headless --size 160x90 --fixed-step 0.1 --screenshot {} {}",
        ProgramPath("wayfarer"), appFiles.path(), data.path(), data / "shot.png", options));
  }
  // Decodes what the latest Run wrote, since every run uses the same file name.
  Engine::Bitmap Screenshot() const { return Engine::Bitmap::Decode(Text::AsBytes(data.Read("shot.png"))); }

  TempFolder appFiles;
  TempFolder data;
};

// Each measurement is a new process that starts at the first frame. With a fixed step of 0.1, the
// 14, 21 and 28 frames stand for 1.4, 2.1 and 2.8 seconds.
TEST_F(BootProgram, TheLogoShowsAndFades) {
  const auto brightnessAfter = [&](int frames) {
    EXPECT_EQ(Run("", fmt::format("--frames {}", frames)).status, 0);
    const Bytes pixels = Screenshot().pixels;
    double red = 0;
    // Four bytes a pixel with red first, so this adds up the red channel alone.
    for (size_t i = 0; i < pixels.size(); i += 4) red += pixels[i];
    return red;
  };
  const double full = brightnessAfter(14);
  // A black picture would make the ratio below meaningless, so the logo has to be plainly there
  // first.
  EXPECT_GT(full, 10000);
  EXPECT_NEAR(brightnessAfter(21) / full, 0.5, 0.15);
  EXPECT_EQ(brightnessAfter(28), 0);
}

// No frame count is passed, so the game has to end by itself; status 0 also shows that the time
// limit did not end it.
TEST_F(BootProgram, GoesFromNothingToAModelOnTheScreen) {
  ASSERT_EQ(RunShell(fmt::format("{} {} {}", ProgramPath("wayfarer-pack"), source.path(), site.path())).status, 0);
  TestNginx nginx(site.path());
  const ShellResult run = Run(Settings(nginx.Url("/")));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("请求LuaE耗时: "));
  EXPECT_THAT(run.output, HasSubstr("hello sword streets"));

  // Fifty requests made one load and one download of the crate, and one of its paint. Five files came before them.
  EXPECT_EQ(Occurrences(run.output, "StartCreate:scene/props/crate"), 1u);
  // Taken once into a string, because two counts are made from the same list of requests.
  const std::string requests = Text::Join(nginx.TakeRequests(), "\n");
  EXPECT_EQ(Occurrences(requests, "/LuaE.bytes.md5"), 1u);
  // Status 206 is a partial answer: the files are fetched as byte ranges of one archive. The 3 in
  // the path is the version in TestGame's pack.json.
  EXPECT_EQ(Occurrences(requests, "206 /V3/ResData.bytes"), 7u);

  const Engine::Bitmap shot = Screenshot();
  // Row 45, column 80 is the middle of the 160x90 picture: pixel 7280, so byte 29120. Pure green
  // is the colour of green.png in the paint bundle, which shows that the crate was drawn with its
  // texture.
  EXPECT_THAT(std::span(shot.pixels).subspan((45 * 160 + 80) * 4, 3), testing::ElementsAre(0, 255, 0));
}

// Publishes the same site three times and runs the client after each. The data folder lives
// through all three runs, and that is what lets the later ones fetch less.
TEST_F(BootProgram, AnUpdateFetchesOnlyWhatChanged) {
  const TempFolder game;
  game.Write("LuaE/GameEntry.lua", "Server, UseBigArchive = GlobalConfig.GetValue('APK_CONFIG_URL'), true\n" +
                                       ReadWholeFile("tests/client/download/update.lua"));
  game.Write("Files/big", Noise(20'000'000, 0));
  for (const char* name : {"twin", "界面/图 标"}) game.Write(fmt::format("Files/{}", name), Noise(5000, 1));
  // 197 files of 9 to 39601 bytes, spread over seven folders. With big and the two files of equal
  // contents that makes 200.
  for (int i = 3; i < 200; ++i) game.Write(fmt::format("Files/{}/{}", i % 7, i), Noise(i * i, i));

  TestNginx nginx(site.path());
  const auto publishAndCountFetches = [&] {
    Pack::PackGame(game.path(), site.path());
    EXPECT_EQ(Run(Settings(nginx.Url("/"))).status, 0);
    // diff names the game folder when a file is missing from the client's data or differs there. A
    // file that only the client has is reported under the data folder alone, and is allowed.
    EXPECT_THAT(RunShell(fmt::format("diff -rq {} {}", game / "Files", data / "Data")).output,
                testing::Not(HasSubstr(game.path())));
    // The prefix stops before the version number, because the version is raised between two
    // publications.
    return Occurrences(Text::Join(nginx.TakeRequests(), "\n"), "206 /V");
  };
  EXPECT_EQ(publishAndCountFetches(), 200u);
  EXPECT_EQ(publishAndCountFetches(), 0u);
  // The version rises for the whole game, yet only the one file with new contents may be fetched.
  // The file that had the same bytes as twin keeps them and costs nothing.
  game.Write("pack.json", R"({"version": 2})");
  game.Write("Files/twin", "changed");
  EXPECT_EQ(publishAndCountFetches(), 1u);
}

// Renaming part of the key makes the required setting absent while the rest of the configuration
// stays as it was.
TEST_F(BootProgram, AMissingDownloadKeyStopsStartUp) {
  TestWebServer server;
  // These options are shell syntax. They send the errors to a file, put the program in the
  // background, and wait until the message appears or the process is gone. Then the program is
  // told to end, and wait hands its status to Run.
  const std::string endAfterTheError = fmt::format(
      "2>{0} & until grep -q RunMobile {0} || ! kill -0 $!; do sleep 0.1; done; kill $!; wait $!", data / "errors");
  EXPECT_EQ(Run(Text::Replace(Settings(server.Url("/")), "MAX_PREALLOC", "X"), endAfterTheError).status, 0);
  EXPECT_THAT(data.Read("errors"), HasSubstr("RunMobile The setting DOWNLOAD_MAX_PREALLOC"));
  EXPECT_EQ(server.RequestCount(), 0);
}

// The script waits for the first failed download, presses on the right button, drags off it and
// releases, then clicks the left one. Only a retry can log the second failure it then waits for. A
// proper click on the right button must end the program with status 0. If the program ends early,
// the script leaves with 9 instead of waiting forever.
TEST_F(BootProgram, ARealMouseClickPressesTheBoxButNotOneReleasedOutside) {
  TestWebServer server;
  // The stopped server still supplies an address, but no download from it can succeed.
  server.Stop();
  appFiles.Write("AppFiles/GameConfig.txt", Settings(server.Url("/")));
  // "重试" is on the left and logs a second failure; had the press on "退出" counted, there would be none.
  data.Write("click.sh",
             fmt::format(R"sh(
      timeout 300 {} --app-files {} --data {} --size 667x375 --fixed-step 0.1 2>{} & game=$!
      failures() {{ until [ $(grep -c 'cannot be had' {}) = $1 ]; do kill -0 $game || exit 9; sleep 0.1; done; }}
      failures 1
      at="mousemove --window $(xdotool search --onlyvisible --name . | tail -1)"
      xdotool $at 400 232 mousedown 1 $at 400 60 mouseup 1 $at 266 232 click 1
      failures 2
      xdotool $at 400 232 click 1
      wait $game)sh",
                         ProgramPath("wayfarer"), appFiles.path(), data.path(), data / "log", data / "log"));
  // The script may count lines before the program in the background has opened its log, so the
  // file has to exist already.
  data.Write("log", "");
  const ShellResult run = RunShell(UnderDisplay("sh " + (data / "click.sh")));
  EXPECT_EQ(run.status, 0) << run.output << data.Read("log");
}

/// Where no window manager runs, closing the window destroys it, and the display refuses all that is asked of it
/// afterwards; a window that another covers wholly is asked nothing more, and hears of its end from the display.
/// Either way the program ends as it does when it is told to quit.
TEST_F(BootProgram, ClosingTheWindowWithoutAWindowManagerEndsTheProgramWell) {
  appFiles.Write("AppFiles/GameConfig.txt", "");
  // Has no data folder yet: the two clients that run at once each get their own.
  const std::string client =
      fmt::format("timeout 60 {} --app-files {} --size 320x180", ProgramPath("wayfarer"), appFiles.path());
  // A second client opens a window of the same size in the same place, over the first.
  const std::string cover = fmt::format(R"sh(
      mkdir -p {1}; {0} --data {1} & cover=$!
      until [ $(xdotool search --onlyvisible --name Wayfarer | wc -l) = 2 ]; do kill -0 $cover || exit 8; sleep 0.1; done)sh",
                                        client, data / "cover");
  // The covering client starts only after the first window's id is stored in the script, since a
  // search would then find two windows. Its absence in the first round leaves $cover empty, which
  // the clean-up checks.
  for (const bool covered : {false, true}) {
    SCOPED_TRACE(covered ? "under another window" : "alone");
    // The status of the client under test is saved before the cover is killed, because that
    // command would replace it. Status 9 means that the client ended before its window showed, 8
    // that the cover did.
    data.Write("close.sh", fmt::format(R"sh(
      {} --data {} & game=$!
      until window=$(xdotool search --onlyvisible --name Wayfarer); do kill -0 $game || exit 9; sleep 0.1; done
      {}
      sleep 1
      xdotool windowclose $window
      wait $game; status=$?
      [ -z "$cover" ] || kill $cover
      exit $status)sh",
                                       client, data.path(), covered ? cover : ""));
    const ShellResult run = RunShell(UnderDisplay("sh " + (data / "close.sh")));
    EXPECT_EQ(run.status, 0) << run.output;
    // The display library's default error handler prints this text before it ends a program.
    EXPECT_THAT(run.output, testing::Not(HasSubstr("X Error"))) << run.output;
  }
}

/// The display drops the connection when a program kills the window's owner, as closing a window does without a
/// window manager in some programs, and when the display itself ends. Nothing can be asked of it from then on, not
/// even to give the window back: the program says so once, and ends as it does when it is told to quit, with none of
/// the display library's complaints.
TEST_F(BootProgram, ADisplayThatDropsTheConnectionEndsTheProgramWell) {
  appFiles.Write("AppFiles/GameConfig.txt", "");
  const std::string client = fmt::format("timeout 60 {} --app-files {} --data {} --size 320x180",
                                         ProgramPath("wayfarer"), appFiles.path(), data.path());
  // Expects $game to hold the client's process and leaves the window's id in $window, so it has to
  // stand after the client's start in both scripts.
  const std::string waitForTheWindow = R"sh(
      until window=$(xdotool search --onlyvisible --name Wayfarer); do kill -0 $game || exit 9; sleep 0.1; done
      sleep 1)sh";
  data.Write("kill.sh", fmt::format(R"sh(
      {} & game=$!
      {}
      xdotool windowkill $window
      wait $game)sh",
                                    client, waitForTheWindow));
  // A display of its own, which the script ends.
  data.Write("end.sh", fmt::format(R"sh(
      Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>{0} 2>/dev/null & display=$!
      until [ -s {0} ]; do kill -0 $display || exit 8; sleep 0.1; done
      export DISPLAY=:$(cat {0})
      {1} & game=$!
      {2}
      kill $display
      wait $game)sh",
                                   data / "display", client, waitForTheWindow));
  // The first script needs a display from outside, while the second starts and ends its own and so
  // runs without UnderDisplay.
  for (const auto& [how, command] : {std::pair{"its owner killed", UnderDisplay("sh " + (data / "kill.sh"))},
                                     std::pair{"the display ended", "sh " + (data / "end.sh")}}) {
    SCOPED_TRACE(how);
    // Xvfb chooses a free display and writes its number here. The script waits for the file to
    // have contents, so it has to start out empty.
    data.Write("display", "");
    const ShellResult run = RunShell(command);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Occurrences(run.output, "The display closed the connection"), 1u) << run.output;
    // Beginnings of the messages that the display library prints for a refused request and for a
    // lost connection.
    for (const char* complaint : {"X Error", "XIO", "X connection"}) {
      EXPECT_THAT(run.output, testing::Not(HasSubstr(complaint))) << run.output;
    }
  }
}

/// The client from its first scene on, against a server that goes wrong.
class BootThread : public testing::Test, public TestEngine {
 protected:
  static constexpr const char* kPackage = "/LuaE.bytes.md5";

  /// `settings` are further lines of the configuration.
  explicit BootThread(const std::string& settings = "") {
    // The configuration and a good package are in place before the client starts. Tests change the
    // server in their bodies, and their exact request counts rest on no request having gone out by
    // then.
    appFiles.Write("AppFiles/GameConfig.txt", Settings(server.Url("/")) + settings);
    ServeScript("print('the script runs')");
    Client::Start();
  }

  // Replaces whatever the server held at the package's address with a valid package whose entry
  // script is this text.
  void ServeScript(std::string_view script) {
    const Bytes package =
        GameEntry::Package::WriteEntryPackage({{"LuaE/GameEntry.lua", {script.begin(), script.end()}}});
    server.Serve(kPackage, std::string(Text::AsText(package)));
  }
  // The limit is set by hand because the box appears only after the failed tries have run their
  // course.
  bool AwaitBox() {
    return RunUntil([] { return static_cast<bool>(Engine::Node::Find("SimpleMesBox")); }, 200.f);
  }
  // Needs the box on the screen, so AwaitBox comes first. It taps where the label with exactly
  // this text is drawn. The reference to the box turns false once the box is destroyed; if no
  // label matches, nothing is tapped and the expectation fails. As the old box is gone, a later
  // AwaitBox can only find a new one.
  void Press(std::string_view label) {
    const auto box = Engine::Node::Find("SimpleMesBox");
    for (const auto& text : box->GetComponentsInChildren<Engine::Label>()) {
      if (text->text() != label) continue;
      TestInput::Tap(Vector2(text->canvas()->worldCamera()->WorldToScreenPoint(text->node().position())));
    }
    RunFrames(2);
    EXPECT_FALSE(box);
  }
  bool AwaitScript() {
    return RunUntil([&] { return log.Count("the script runs") > 0; });
  }

  TestWebServer server;
};

// The configuration was written once, so the restarted server has to answer at the same address
// for the retry to reach it.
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
  // A set drops repeats, so six entries for six requests mean that no try asked for the same
  // address twice.
  std::set<std::string> addresses;
  for (const auto& request : server.Requests()) addresses.insert(request.target);
  EXPECT_EQ(server.RequestCount(), 6);
  EXPECT_EQ(addresses.size(), 6u);

  Press("重试");
  ASSERT_TRUE(AwaitBox());
  // The retry adds a single request before the box returns: 6 + 1 = 7.
  EXPECT_EQ(server.RequestCount(), 7);
  Press("退出");
  EXPECT_TRUE(Engine::Application::isQuitting());
  EXPECT_EQ(log.Count("the script runs"), 0);
}

TEST_F(BootThread, AnEmptyAnswerStartsNoScript) {
  server.Serve(kPackage, "");
  ASSERT_TRUE(AwaitBox());
  // Neither a start of the script nor an error about it may be logged.
  EXPECT_EQ(log.Count("GameEntry"), 0);
}

TEST_F(BootThread, APackageWithoutTheEntryScriptIsAScriptErrorLoggedOnce) {
  const Bytes package = GameEntry::Package::WriteEntryPackage({{"LuaE/Other.lua", {'x'}}});
  server.Serve(kPackage, std::string(Text::AsText(package)));
  ASSERT_TRUE(RunUntil([&] { return log.Count("module '~GameEntry' not found") > 0; }));
  // Further frames would show an error that repeats with every frame.
  RunFrames(5);
  EXPECT_EQ(log.Count("module '~GameEntry' not found"), 1);
  EXPECT_EQ(log.Count("Can not find LuaE/GameEntry.lua file."), 1);
}

TEST_F(BootThread, AMistakeInTheScriptIsLoggedOnce) {
  // The error carries the text that AwaitScript looks for, so the wait ends when the error is
  // logged.
  ServeScript("error('the script runs')");
  ASSERT_TRUE(AwaitScript());
  RunFrames(5);
  EXPECT_EQ(log.Count("the script runs"), 1);
}

/// The entry package may take a second a request, and a second without a byte, and have 2000 bytes.
class BootLimitsThread : public BootThread {
 protected:
  BootLimitsThread()
      : BootThread("ENTRY_PACKAGE_TIMER_OUT=1\nENTRY_PACKAGE_STALL_TIMER_OUT=1\nENTRY_PACKAGE_MAX_SIZE=2000\n") {}
};

// The stalled answer stops after 10 bytes. The dripping one pauses for 200 milliseconds, which
// stays below the stall limit of one second, so the limit on the whole request has to end it.
TEST_F(BootLimitsThread, ADrippingServerGetsTheBoxAfterAsManyTriesAsAStalledOne) {
  bool first = true;
  for (const TestWebServer::Fault& fault :
       {TestWebServer::Fault{.stallAfter = 10}, TestWebServer::Fault{.dripMilliseconds = 200}}) {
    server.ClearFaults();
    server.Inject(kPackage, fault, TestWebServer::kAlways);
    server.ForgetRequests();
    const double start = Engine::Time::preciseRealtime();
    // In the first round the boot is already under way and there is no box. In the second the
    // press starts the requests, so the fault and the empty count have to be set before it.
    if (!std::exchange(first, false)) Press("重试");
    ASSERT_TRUE(AwaitBox());
    EXPECT_EQ(server.RequestCount(), 6);
    EXPECT_LT(Engine::Time::preciseRealtime() - start, 30.0);
  }
  EXPECT_EQ(log.Count("the script runs"), 0);
}

TEST_F(BootLimitsThread, AnEntryPackageAboveItsSizeFailsEveryTryAndBootsNothing) {
  // Hexadecimal noise, which packs to about half its length.
  ServeScript("print('the script runs') -- " + Text::ToHex(Text::AsBytes(Noise(4000, 1))));
  // An announced length can be refused before the contents arrive. A chunked answer has none, so
  // the excess shows only as the bytes come in.
  for (const bool announced : {true, false}) {
    server.ClearFaults();
    server.Inject(kPackage, {.chunked = !announced}, TestWebServer::kAlways);
    server.ForgetRequests();
    if (!announced) Press("重试");
    ASSERT_TRUE(AwaitBox());
    EXPECT_EQ(server.RequestCount(), 6);
  }
  EXPECT_EQ(log.Count("the script runs"), 0);
  // Two rounds of six tries, each of which has to name the limit.
  EXPECT_GE(log.Count("larger than the 2000 bytes"), 12);

  // The box of the last round is still open, and a package within the limit boots from it.
  ServeScript("print('the script runs')");
  server.ClearFaults();
  Press("重试");
  EXPECT_TRUE(AwaitScript());
}

}  // namespace
