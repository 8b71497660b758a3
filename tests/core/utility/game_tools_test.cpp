/*
 * Pins down the answers of the general game helpers: version comparison, time texts, folder copies
 * and enumeration lookups, then the node helpers for finding, sorting, batched destruction and
 * logged lookups. The file tests work in temporary folders, and the node tests each start an
 * engine first, since nodes, frames and the captured log belong to it.
 */
#include "core/utility/game_tools.h"

#include <gtest/gtest.h>

#include "core/message/scence_event_trigger_notify.h"
#include "core/utility/game_extension.h"
#include "support/test_engine.h"

using Engine::Node;
using namespace tarvek;

namespace {

TEST(GameTools, VersionsCompareByTheirJoinedDigits) {
  // The dots are dropped and the digits read as one number: 102 against 1010 gives 1 for a larger
  // second version, 120 against 110 gives 2 for a larger first, and 110 against 110 gives 0.
  EXPECT_EQ(GameTools::CompareVersion("1.0.2", "1.0.10"), 1);
  EXPECT_EQ(GameTools::CompareVersion("1.2.0", "1.10"), 2);
  EXPECT_EQ(GameTools::CompareVersion("1.10", "1.1.0"), 0);
  // 3 is the answer for a pair that is not compared, here a version whose digits join to zero and
  // one with a letter in it.
  EXPECT_EQ(GameTools::CompareVersion("0.0", "1.0"), 3);
  EXPECT_EQ(GameTools::CompareVersion("1.0", "1.0b"), 3);
}

TEST(GameTools, TimesUseTheOffsetOfTheirOwnSeason) {
  // A fixed zone keeps the results independent of the machine: one hour ahead of UTC in winter,
  // two in summer. Both stamps are midnight UTC, so they read 01:00 in January and 02:00 in July.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  EXPECT_EQ(GameTools::ConvertTimeStampToDateTime(1704067200).ToString(), "2024-01-01 01:00:00");
  EXPECT_EQ(GameTools::ConvertTimeStampToDateTime(1719792000).ToString(), "2024-07-01 02:00:00");
  EXPECT_EQ(GameTools::ConvertSecondsToMinute(59), "00:59");
  // 360,123 seconds are 100 hours and 123 seconds; hours show up only when there are some, and are
  // not wrapped into days.
  EXPECT_EQ(GameTools::ConvertSecondsToMinute(360'123), "100:02:03");
}

TEST(GameTools, CopiesEitherTheMissingOrThePresentFiles) {
  TempFolder from, to;
  // The path under the source folder contains the source folder's own path again, so replacing
  // every occurrence of it, and not just the leading one, would send the copy to the wrong place.
  const std::string repeatsTheRoot = "in" + from.path() + "/deep";
  for (const std::string& name : {repeatsTheRoot, std::string("both"), std::string("a.meta")}) from.Write(name, "new");
  to.Write("both", "old");

  GameTools::CopyFile(from.path(), to.path(), false);
  EXPECT_EQ(to.Read(repeatsTheRoot), "new");
  EXPECT_EQ(to.Read("both"), "old");
  EXPECT_FALSE(to.Has("a.meta"));

  from.Write("later", "new");
  // With true the copy refreshes files that the target already has and adds none. The source may
  // end in a slash.
  GameTools::CopyFile(from.path() + "/", to.path(), true);
  EXPECT_EQ(to.Read("both"), "new");
  EXPECT_FALSE(to.Has("later"));
}

TEST(GameTools, EnumerationNamesAreExact) {
  EXPECT_EQ(GameTools::GetEnumByStr<ESceneEventState>("LEAVE"), GameTools::GetEnumById<ESceneEventState>(1));
  EXPECT_THROW(GameTools::GetEnumByStr<ESceneEventState>("leave"), InvalidArgument);
  // An id without a name comes back as its digits instead of failing.
  EXPECT_EQ(GameTools::GetEnumStrById<ESceneEventState>(7), "7");
}

TEST(GameExtension, FindsAndSortsNodes) {
  TestEngine engine;
  const auto root = New<Node>("root");
  const auto arm = New<Node>("arm", *root);
  const auto deepHand = New<Node>("hand", *arm);
  EXPECT_EQ(GameExtension::FindDeepChild(*root, "hand"), deepHand);
  const auto hand = New<Node>("hand", *root);
  // A direct child is preferred to the deeper node of the same name, though that one was made
  // earlier.
  EXPECT_EQ(GameExtension::FindDeepChild(*root, "hand"), hand);
  EXPECT_FALSE(GameExtension::FindDeepChild<Engine::Component>(*root, "foot"));

  arm->set_position({5, 0, 0});
  hand->set_position({0, -2, 0});
  const auto list = New<List<Ref<Node>>>(std::vector{arm, root, hand});
  GameExtension::SortDistance(list, *root);
  // The distances from the root are 0, 2 and 5.
  EXPECT_EQ(list->items(), (std::vector{root, hand, arm}));
}

TEST(GameExtension, DestroysInBatchesOfTwenty) {
  TestEngine engine;
  const auto first = New<Node>();
  GameExtension::MyDestory(*first);
  GameExtension::MyDestory(*first);
  // The node handed over twice counts once: with these 18 there are 19 waiting, one short of a
  // batch, so the first is switched off but still exists.
  for (int i = 0; i < 18; ++i) GameExtension::MyDestory(*New<Node>());
  engine.RunFrames();
  EXPECT_FALSE(first->activeSelf());
  GameExtension::MyDestory(*New<Node>());
  engine.RunFrames();
  EXPECT_FALSE(first);
}

TEST(GameExtension, ReportsMissingEntriesButNotPanels) {
  TestEngine engine;
  Dictionary<std::string, Ref<Node>> nodes;
  nodes.items()["empty"] = nullptr;
  EXPECT_FALSE(GameExtension::TryGet(nodes, "empty"));
  // This missing key stays out of the log, while the null entry above counts as missing and is
  // reported.
  EXPECT_FALSE(GameExtension::TryGet(nodes, "BagPanel"));
  EXPECT_FALSE(GameExtension::TryGet(List<Ref<Node>>(), 0));
  EXPECT_EQ(engine.log.Errors(),
            "Dict没能找到该Key对应的Value，Key：empty\nList中没能找到该id对应的Value，id：0Node\n");
}

}  // namespace
