#include <gmock/gmock.h>

#include <filesystem>
#include <memory>

#include "engine/assets/bitmap.h"
#include "pack/packer.h"
#include "support/download_services.h"
#include "support/program.h"
#include "support/temp_folder.h"
#include "support/test_nginx.h"

using testing::HasSubstr;

namespace {

/// The real program running a game whose entry script builds three panels, driven by replayed taps.
class PanelsProgram : public testing::Test {
 protected:
  PanelsProgram() {
    source.Write("pack.json", R"({"version": 1})");
    source.Write("LuaE/GameEntry.lua", ReadWholeFile("tests/client/ui/panels_entry.lua"));
    Pack::PackGame(source.path(), site.path());
  }

  /// In real time, so that the replayed taps come after the game has downloaded its script.
  ShellResult Run(bool taps, const std::string& options = "") {
    data = std::make_unique<TempFolder>();  // a fresh one each run: the program keeps its settings there
    appFiles.Write("AppFiles/GameConfig.txt", fmt::format("{}IsLocal=1\nAPK_CONFIG_URL={}\nPanelsTaps={}\n",
                                                          kDownloadSettings, nginx.Url("/"), taps ? 1 : 0));
    return RunShell(fmt::format("timeout 300 {} --app-files {} --data {} --headless --size 320x180 --screenshot {} {}",
                                ProgramPath("wayfarer"), appFiles.path(), data->path(), *data / "shot.png", options));
  }
  /// Red, green and blue bytes of a pixel counted from the bottom left.
  std::vector<int> Pixel(int x, int y) const {
    const Engine::Bitmap shot = Engine::Bitmap::Decode(Text::AsBytes(data->Read("shot.png")));
    const size_t at = (static_cast<size_t>(y) * shot.width + x) * 4;
    return {shot.pixels[at], shot.pixels[at + 1], shot.pixels[at + 2]};
  }

  /// Copies the last screenshot to the folder that WAYFARER_SCREENSHOTS names, if any.
  void Keep(const std::string& name) const {
    if (const char* folder = std::getenv("WAYFARER_SCREENSHOTS")) {
      std::filesystem::copy_file(*data / "shot.png", std::string(folder) + "/" + name + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  TempFolder source;
  TempFolder site;
  TempFolder appFiles;
  std::unique_ptr<TempFolder> data;
  TempFolder inputs;
  TestNginx nginx{site.path()};
};

TEST_F(PanelsProgram, PanelsCoverAndBlockInOrderAndAHiddenPanelLeavesNoPixelsOrHits) {
  const ShellResult still = Run(false);
  ASSERT_EQ(still.status, 0) << still.output;
  ASSERT_THAT(still.output, HasSubstr("panels ready"));
  Keep("program_panels");
  EXPECT_EQ(Pixel(60, 20), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(Pixel(160, 80), (std::vector<int>{0, 0, 255}));  // the top square over the other two
  EXPECT_EQ(Pixel(120, 60), (std::vector<int>{0, 255, 0}));  // the middle one over the bottom one

  // Two taps on the top square, well after the game has started drawing (about 3 seconds in).
  inputs.Write("taps.txt",
               "8 touch 0 down 160 80\n+0.2 touch 0 up 160 80\n+1 touch 0 down 160 80\n+0.2 touch 0 up 160 80\n");
  const ShellResult tapped = Run(true, fmt::format("--input {}", inputs / "taps.txt"));
  ASSERT_EQ(tapped.status, 0) << tapped.output;
  const size_t top = tapped.output.find("hit Top at order 104");
  ASSERT_NE(top, std::string::npos) << tapped.output;
  EXPECT_NE(tapped.output.find("hit Middle at order 102", top), std::string::npos) << tapped.output;
  Keep("program_top_hidden");
  EXPECT_EQ(Pixel(160, 80), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(Pixel(250, 140), (std::vector<int>{26, 26, 26}));
}

}  // namespace
