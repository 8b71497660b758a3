/*
 * Runs the packed program once in each landscape direction and judges it by its exit status and
 * printed lines. The first run makes an SDK call whose reply must come on a later frame; the
 * second uses local mode, where no reply may appear. In both, one replayed back key must count as
 * one quit, and the notch shift changes sign with the turn.
 */
#include <gmock/gmock.h>

#include "support/packed_game.h"

using testing::HasSubstr;
using testing::Not;

namespace {

/// The real program on a 2400 x 1080 screen, with one press of the back key while game time stands still.
class PlatformProgram : public testing::Test {
 protected:
  ShellResult Run(const std::string& settings, const std::string& orientation) {
    // The fresh folder is taken first, because the key file written next has to be in the folder
    // this run uses.
    TempFolder& data = game.FreshData();
    data.Write("keys.txt", "5 key Escape down\n+0.5 key Escape up\n");
    // The single quotes keep the shell from expanding `$80` and the orientation as variables; the
    // braces after the second `$` are filled in by fmt.
    return game.Run(settings, fmt::format("--size 2400x1080 --fixed-step 0.0333 --input {} 'notch$80' 'orientation${}'",
                                          data / "keys.txt", orientation));
  }

  void Keep(const std::string& name) const { game.Keep(name); }

  PackedGame game{"tests/client/ui/platform_entry.lua"};
};

TEST_F(PlatformProgram, AnSdkReplyComesBackWholeOnALaterFrameAndTheNotchShiftFollowsTheTurn) {
  const ShellResult left = Run("IsLocal=0\n", "LandscapeLeft");
  ASSERT_EQ(left.status, 0) << left.output;
  EXPECT_THAT(left.output, HasSubstr("local 0 answer ''"));
  EXPECT_THAT(left.output, HasSubstr(R"( frames: {"msg":{},"requestId":"Pay-7"})"));
  EXPECT_THAT(left.output, Not(HasSubstr("reply after 0 "))) << "a reply waits for a later frame";
  EXPECT_THAT(left.output, HasSubstr("bar at 40.0 quits 1 in a root 1200 wide"));  // 80 / 2400 * 1200
  Keep("program_notch_left");

  const ShellResult right = Run("", "LandscapeRight");
  ASSERT_EQ(right.status, 0) << right.output;
  EXPECT_THAT(right.output, HasSubstr("local 1 answer ''"));
  EXPECT_THAT(right.output, Not(HasSubstr("reply after"))) << "local mode makes no call";
  EXPECT_THAT(right.output, HasSubstr("bar at -40.0 quits 1 in a root 1200 wide"));  // 80 / 1080 * 540
  Keep("program_notch_right");
}

}  // namespace
