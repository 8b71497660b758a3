#include <gmock/gmock.h>

#include <filesystem>

#include "support/packed_game.h"
#include "support/test_videos.h"

using testing::HasSubstr;

namespace {

namespace fs = std::filesystem;

/// The real program running an entry script that shows the sample's models, or a video, inside panels.
class ModelsProgram : public testing::Test {
 protected:
  /// The sample's scene bundles are put in the data folder as a download leaves them, and the test clip where the UI's
  /// bundles keep their files.
  ShellResult Run(const std::string& scene, const std::string& settings, const std::string& options) {
    TempFolder& data = game.FreshData();
    const fs::path served = fs::path(ProgramPath("wayfarer")).parent_path().parent_path() / "sample/served/Res/scene";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(served)) {
      if (entry.is_regular_file()) {
        data.Write("Data/scene/" + fs::relative(entry.path(), served).string(), ReadWholeFile(entry.path()));
      }
    }
    data.Write("Data/ui/videos/clip.mp4", ReadWholeFile(TestVideo("clip.mp4")));
    return game.Run(fmt::format("UiScene={}\n{}\n", scene, settings), "--size 640x360 " + options);
  }
  void Keep(const std::string& name) const { game.Keep(name); }

  PackedGame game{"tests/client/ui/models_entry.lua"};
};

/// The last frame of a run, read once.
struct Shot {
  explicit Shot(const PackedGame& game) : bitmap(Engine::Bitmap::Decode(Text::AsBytes(game.data->Read("shot.png")))) {}

  /// Red, green and blue, counted from the bottom left.
  std::vector<int> Pixel(int x, int y) const {
    const size_t at = (static_cast<size_t>(y) * bitmap.width + x) * 4;
    return {bitmap.pixels[at], bitmap.pixels[at + 1], bitmap.pixels[at + 2]};
  }
  /// Every fourth pixel of a panel's view.
  std::vector<std::vector<int>> Panel(int left) const {
    std::vector<std::vector<int>> pixels;
    for (int y = 200; y < 340; y += 4) {
      for (int x = left + 10; x < left + 190; x += 4) pixels.push_back(Pixel(x, y));
    }
    return pixels;
  }

  Engine::Bitmap bitmap;
};

TEST_F(ModelsProgram, ModelsTurnAndWalkInPanelsOnTheirOwnLayerUnseenByTheWorldCamera) {
  const auto shot = [&](int frames) {
    const ShellResult run = Run("models", fmt::format("UiFrames={}", frames), "--fixed-step 0.0333 --frames 400");
    EXPECT_EQ(run.status, 0) << run.output;
    // A view of 180.5 pixels is given a whole-pixel texture, which its camera draws into.
    EXPECT_THAT(run.output, HasSubstr("model view texture 181x140 shared true"));
    EXPECT_THAT(run.output, HasSubstr("attached boar"));
    EXPECT_THAT(run.output, HasSubstr("attached hero"));
    EXPECT_THAT(run.output, HasSubstr("hero at Engine.Vector3(3, 0, -2) seen by the world camera false"));
    EXPECT_THAT(run.output, HasSubstr("hero playing move"));
    Keep(fmt::format("program_models_{}", frames));
    return Shot(game);
  };
  const Shot early = shot(10);
  const Shot late = shot(45);
  EXPECT_NE(early.Panel(10), late.Panel(10)) << "the boar turns";
  EXPECT_NE(early.Panel(220), late.Panel(220)) << "the hero walks";
  // The first panel shows through its view's clear background.
  EXPECT_EQ(late.Pixel(15, 195), (std::vector<int>{51, 153, 140}));
  // Where the world camera would show the hero, it shows its own background.
  const std::vector<int> background = late.Pixel(630, 350);
  for (int y = 40; y < 190; y += 6) {
    for (int x = 470; x < 640; x += 6) ASSERT_EQ(late.Pixel(x, y), background) << x << " " << y;
  }
}

TEST_F(ModelsProgram, AVideoPlaysUprightWithSoundAndReportsItsLoops) {
  const ShellResult run = Run("video", "", "");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, HasSubstr("video skin 2 url "));
  EXPECT_THAT(run.output, HasSubstr("video prepared"));
  EXPECT_THAT(run.output, HasSubstr("video loop 2, sound playing true"));
  Keep("program_video");
}

}  // namespace
