#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/error.h"
#include "support/program.h"
#include "support/temp_folder.h"

namespace {

using testing::HasSubstr;
using testing::Not;

std::string Read(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

/// The sample game with its two servers, from an empty data folder, played by replayed keys.
TEST(Sample, LogsInWalksFightsGoesThroughTheGateRidesAndQuits) {
  const TempFolder player;
  const std::filesystem::path build = std::filesystem::path(ProgramPath("wayfarer")).parent_path().parent_path();
  const std::string shot = player.path() + "/shot.png";
  const ShellResult run =
      RunShell(fmt::format("sample/play {} {} --headless --size 640x360 --fixed-step 0.0333 --frames 1200 --input "
                           "tests/client/sample/play.txt --screenshot {}",
                           build.string(), player.path(), shot));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("rror"))) << "no error is logged";

  const std::string told = Read(player.path() + "/game.log");
  for (const char* line :
       {"Wayfarer logs in", "Wayfarer enters scene 1", "Wayfarer walks to", "Wayfarer casts 1", "Wayfarer slays Boar",
        "Wayfarer uses To the ruins", "Wayfarer enters scene 2", "Wayfarer rides", "Wayfarer leaves"}) {
    EXPECT_THAT(told, HasSubstr(line)) << told;
  }
  ASSERT_TRUE(std::filesystem::exists(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 50'000u) << "a scene, not a blank screen";
}

}  // namespace
