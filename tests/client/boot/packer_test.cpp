/*
 * Packs small games into temporary folders and compares the resulting trees or the error text.
 * TestGame gives every case a fresh valid source, which a test then spoils or extends before it
 * calls PackGame.
 */
#include "pack/packer.h"

#include <gmock/gmock.h>

#include "client/boot/test_game.h"
#include "support/program.h"

namespace {

// An empty result means that packing succeeded, so a case that expects a named file fails when
// nothing is thrown.
std::string ErrorOf(const std::string& source, const std::string& out) {
  try {
    Pack::PackGame(source, out);
    return "";
  } catch (const std::exception& error) {
    return error.what();
  }
}

// diff ends with 0 only if both trees have the same names and contents.
bool AreEqual(const TempFolder& a, const TempFolder& b) {
  return RunShell(fmt::format("diff -r {} {}", a.path(), b.path())).status == 0;
}

// The second game is packed once with an extra file and again without it, so a leftover in its
// site would show. The hidden file must leave no trace either.
TEST(Packer, TheSameSourceGivesTheSameBytesAndNothingOldRemains) {
  const TestGame first, second;
  second.source.Write("Files/old", "old");
  Pack::PackGame(second.source.path(), second.site.path());
  std::filesystem::remove(second.source / "Files/old");
  second.source.Write("Lua/.editor/swap", "hidden");

  EXPECT_EQ(Pack::PackGame(first.source.path(), first.site.path()).files, 9u);
  // A slash at the end of either path must change nothing.
  Pack::PackGame(second.source.path() + "/", second.site.path() + "/");
  EXPECT_TRUE(AreEqual(first.site, second.site));
  EXPECT_EQ(first.site.Read("Res/notes/读 我.txt"), "read me");
}

TEST(Packer, ABadSourceIsNamedAndLeavesTheLastResult) {
  const TestGame good;
  const TempFolder out;
  Pack::PackGame(good.source.path(), good.site.path());
  Pack::PackGame(good.source.path(), out.path());
  const struct {
    const char *path, *contents, *named;
  } cases[] = {
      {"pack.json", R"({"version": 0})", "pack.json"},
      {"pack.json", R"({"tags": {"t": ["nowhere/"]}})", "pack.json"},
      {"Files/empty", "", "Files/empty"},
      {"Files/Lua.bytes", "twice", "Files/Lua.bytes"},
      {"Files/what?", "x", "Files/what?"},
      {"Text/latin.txt", "\xe9", "Text/latin.txt"},
      {"lua/misplaced.lua", "x", "lua/misplaced.lua"},
      {"Bundles/loose.txt", "x", "Bundles/loose.txt"},
      {"Bundles/Upper.bundle/a.txt", "x", "Upper.bundle"},
      {"Bundles/v1.2/a.bundle/a.txt", "x", "v1.2/a.bundle"},
      {"Bundles/a.bundle/broken.png", "x", "broken.png"},
      {"Bundles/a.bundle/a.node.json", R"({"model": "@paint:crate.glb"})", "a.bundle"},
  };
  // Every bad source is packed over the same good result, which is compared only after the last
  // case.
  for (const auto& [path, contents, named] : cases) {
    const TestGame bad;
    bad.source.Write(path, contents);
    EXPECT_THAT(ErrorOf(bad.source.path(), out.path()), testing::HasSubstr(named));
  }
  EXPECT_TRUE(AreEqual(out, good.site));
}

TEST(Packer, ItReplacesNoFolderThatIsNotItsOwn) {
  const TestGame game;
  game.site.Write("thesis.txt", "years of work");
  // A folder with foreign contents, the source itself, and a folder inside the source.
  for (const std::string& out : {game.site.path(), game.source.path(), game.source / "Files/out"}) {
    EXPECT_NE(ErrorOf(game.source.path(), out), "");
  }
  EXPECT_TRUE(game.site.Has("thesis.txt"));
}

}  // namespace
