#include <gmock/gmock.h>

#include "support/packed_game.h"

using testing::HasSubstr;

namespace {

/// The real program running a game whose entry script builds three panels, driven by replayed taps.
class PanelsProgram : public testing::Test {
 protected:
  /// In real time, so that the replayed taps come after the game has downloaded its script.
  ShellResult Run(bool taps, const std::string& options = "") {
    return game.Run(fmt::format("PanelsTaps={}\n", taps ? 1 : 0), "--size 320x180 " + options);
  }
  std::vector<int> Pixel(int x, int y) const { return game.Pixel(x, y); }
  void Keep(const std::string& name) const { game.Keep(name); }

  PackedGame game{"tests/client/ui/panels_entry.lua"};
  TempFolder inputs;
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
