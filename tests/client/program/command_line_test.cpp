/*
 * Runs the built program through the shell, as a user would, and judges it by its exit status, its
 * output and the picture it leaves. Temporary folders stand in for the program's files and data,
 * so a run does not depend on an earlier one. The statuses are told apart: 0 for a good run or
 * help, 1 when no window can open, 2 for a mistake in the arguments. One check calls the option
 * parser directly, in the test's own process.
 */
#include <gmock/gmock.h>

#include <fmt/core.h>

#include <filesystem>

#include "engine/assets/bitmap.h"
#include "engine/platform/options.h"
#include "support/program.h"
#include "support/temp_folder.h"

namespace {

using testing::HasSubstr;

TEST(CommandLine, RunsHeadlessAndInAWindow) {
  const TempFolder folder;
  const std::string arguments =
      "--frames 60 --fixed-step 0.02 --size 64x64 --app-files " + folder.path() + " --data " + folder.path();
  // The single quotes keep the shell from expanding $true as a variable.
  EXPECT_EQ(RunShell(ProgramPath("wayfarer") + " --headless 'login$true' " + arguments).status, 0);
  EXPECT_EQ(RunShell(UnderDisplay(ProgramPath("wayfarer") + ' ' + arguments)).status, 0);

  // With both display variables unset there is no screen to open a window on, and the message must
  // point to the option that does without one.
  const ShellResult blind = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY " + ProgramPath("wayfarer") + ' ' + arguments);
  EXPECT_EQ(blind.status, 1);
  EXPECT_THAT(blind.output, HasSubstr("--headless"));
}

TEST(CommandLine, AWindowTooLargeForTheScreenShrinksInItsOwnShape) {
  const TempFolder folder;
  const ShellResult run = RunShell(UnderDisplay(
      fmt::format(
          "{0} --frames 3 --fixed-step 0.02 --size 1280x720 --screenshot {1}/shot.png --app-files {1} --data {1}",
          ProgramPath("wayfarer"), folder.path()),
      "640x480"));
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string png = folder.Read("shot.png");
  const Engine::Bitmap shot = Engine::Bitmap::Decode({reinterpret_cast<const uint8_t*>(png.data()), png.size()});
  // The width is the tighter limit: 640 / 1280 halves the picture, and 720 halved is 360, not the
  // screen's 480.
  EXPECT_EQ(shot.width, 640);
  EXPECT_EQ(shot.height, 360);
}

TEST(CommandLine, ExplainsItselfAndRefusesMistakesInOneLine) {
  const ShellResult help = RunShell(ProgramPath("wayfarer") + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.output, HasSubstr("--screenshot FILE"));

  // Each entry leaves one mistake to find: "--data ." names a folder that exists, so only the
  // missing --app-files remains.
  const std::pair<const char*, const char*> mistakes[] = {
      {"--nonsense", "unknown option \"--nonsense\""},
      {"--data .", "--app-files DIR is required"},
      {"--app-files . --data /no/such/folder", "\"/no/such/folder\" is not a folder"},
      {"--size 0x5", "--size needs a number"},
      {"--frames", "--frames needs a value"},
  };
  for (const auto& [arguments, complaint] : mistakes) {
    const ShellResult result = RunShell(ProgramPath("wayfarer") + ' ' + arguments);
    EXPECT_EQ(result.status, 2) << arguments;
    EXPECT_THAT(result.output, HasSubstr(complaint));
    // A single line break means the complaint stands alone, without the usage text after it.
    EXPECT_EQ(std::ranges::count(result.output, '\n'), 1);
  }
}

TEST(CommandLine, SavesARelativeScreenshotInTheFolderItStartedIn) {
  const TempFolder caller;
  const TempFolder files;
  const ShellResult run =
      RunShell("cd " + caller.path() + " && " + ProgramPath("wayfarer") +
               " --headless --frames 2 --fixed-step 0.02 --size 16x16 --screenshot shots/../shot.png"
               " --app-files " +
               files.path() + " --data " + files.path());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(caller.Has("shot.png"));
  EXPECT_FALSE(files.Has("shot.png"));

  // The path is fixed when the line is read, so a later change of folder does not move it.
  const std::string arguments[] = {"--help", "--screenshot", "a/shot.png"};
  // --help lets the parser accept a line without the required folders.
  EXPECT_EQ(Engine::Options::Parse(arguments).screenshot, (std::filesystem::current_path() / "a/shot.png").string());
  const std::string absolute[] = {"--help", "--screenshot", "/tmp/shot.png"};
  EXPECT_EQ(Engine::Options::Parse(absolute).screenshot, "/tmp/shot.png");
}

// The launcher's help must come at once: a cmake that fails and leaves a mark shows that nothing was built.
TEST(CommandLine, LauncherHelpBuildsNothing) {
  const TempFolder tools;
  tools.Write("cmake", "#!/bin/sh\ntouch " + (tools / "built") + "\nexit 1\n");
  const ShellResult help =
      RunShell("chmod +x " + (tools / "cmake") + " && PATH=" + tools.path() + ":$PATH ./run --headless --help");
  EXPECT_EQ(help.status, 0) << help.output;
  EXPECT_THAT(help.output, HasSubstr("usage: ./run"));
  EXPECT_THAT(help.output, HasSubstr("--screenshot FILE"));
  EXPECT_FALSE(tools.Has("built"));
}

}  // namespace
