/*
 * Packs a game around a Lua entry script, runs it as a whole program and judges it by its exit
 * status and printed lines alone.
 */
#include <gmock/gmock.h>

#include "support/packed_game.h"

using testing::HasSubstr;

namespace {

TEST(RichProgram, AChatLineWrapsItsLinkWithEitherBlanksAndASheetPlaysItsFramesToTheEnd) {
  PackedGame game{"tests/client/ui/rich_entry.lua"};
  const ShellResult run = game.Run("", "--size 320x180");
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_THAT(run.output, HasSubstr("rich ready"));
  game.Keep("program_rich_chat");
  EXPECT_THAT(run.output, HasSubstr("Plain: 1 link on 2 lines, 1 image"));
  EXPECT_THAT(run.output, HasSubstr("Unbreakable: 1 link on 2 lines, 1 image"));
  // The lines are matched as one block, so a frame that is skipped, repeated or out of turn fails.
  EXPECT_THAT(run.output,
              HasSubstr("frame 0\nframe 1\nframe 2\nframe 3\nframe 4\nframe 5\nframe 6\nframe 7\nframe -1\n"));
  EXPECT_THAT(run.output, HasSubstr("animation ended at frame -1 after its pass"));
}

}  // namespace
