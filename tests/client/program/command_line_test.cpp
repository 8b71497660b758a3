#include <gmock/gmock.h>

#include "support/program.h"
#include "support/temp_folder.h"

namespace {

using testing::HasSubstr;

TEST(CommandLine, RunsHeadlessAndInAWindow) {
  const TempFolder folder;
  const std::string arguments =
      "--frames 60 --fixed-step 0.02 --size 64x64 --app-files " + folder.path() + " --data " + folder.path();
  EXPECT_EQ(RunShell(ProgramPath("wayfarer") + " --headless 'login$true' " + arguments).status, 0);
  EXPECT_EQ(RunShell(UnderDisplay(ProgramPath("wayfarer") + ' ' + arguments)).status, 0);

  const ShellResult blind = RunShell("env -u DISPLAY -u WAYLAND_DISPLAY " + ProgramPath("wayfarer") + ' ' + arguments);
  EXPECT_EQ(blind.status, 1);
  EXPECT_THAT(blind.output, HasSubstr("--headless"));
}

TEST(CommandLine, ExplainsItselfAndRefusesMistakesInOneLine) {
  const ShellResult help = RunShell(ProgramPath("wayfarer") + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.output, HasSubstr("--screenshot FILE"));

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
    EXPECT_EQ(std::ranges::count(result.output, '\n'), 1);
  }
}

}  // namespace
