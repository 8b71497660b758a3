/*
 * Tests skill scripts as text: reading and writing them back, lenient parameters, the order of
 * records and the refusal of bad input. `Parse` reads the command lines of a single script, while
 * `Store` is the table shared by the whole process, which keeps what earlier tests loaded. The
 * last test turns to the range rule in `SkillUtil`.
 */
#include "action/skill/skill_script.h"

#include <gmock/gmock.h>

#include <set>
#include <thread>

#include "action/skill/skill_util.h"
#include "support/test_skills.h"
#include "support/test_world.h"

namespace {

using namespace SkillCmd;
using testing::ElementsAre;

SkillScript& Store() { return SkillScript::Instance(); }

Ref<SkillScriptData> Parse(const std::string& lines) {
  const auto script = New<SkillScriptData>();
  script->rawData = TestSkills::CrLf(lines);
  script->EnsureParsed();
  return script;
}

TEST(SkillText, AllCommandsWriteAndReadBackEqual) {
  const std::string text = TestSkills::Everything() + TestSkills::CrLf("3\tlater\t0.1\tNone\nComplete(1)\n###\n");
  const auto table = Store().LoadScriptData("\xEF\xBB\xBF" + text, New<SkillScript::Table>());
  EXPECT_EQ(Store().GetScriptText(table), text);
  // Reading into a table of the test's own leaves the shared store alone, so 25 is not to be found
  // there yet.
  EXPECT_FALSE(Store().GetScriptData(25));

  const Ref<SkillScriptData> script = table->items().at(25);
  // A script is parsed only on demand. Before that there are no records to write, so this throws;
  // `IsRushData` sets off the parsing, and the same call then succeeds.
  EXPECT_THROW(SkillScriptData::DataToText(*script), NullReference);
  EXPECT_TRUE(script->IsRushData());
  EXPECT_EQ(std::set(script->funcCodes->begin(), script->funcCodes->end()).size(), 25u);
  EXPECT_EQ(SkillScriptData::DataToText(*script), script->rawData);

  Store().LoadData(text);
  EXPECT_THAT(Store().GetSkillEffectPath(25), ElementsAre("glow.ab", "flame.ab", "glow.ab", "effect/spark_burst.ab"));
  EXPECT_EQ(Store().GetHappenDamageData(25)->At(0)->fHarmAngle, 90.f);
}

TEST(SkillText, ParametersAreReadLeniently) {
  const auto script = Parse(
      " 3 (+1, a,-2) note\nRush\nPlayFilter(2,4294901760,1e40,x)\nEnableJoin(3)\n"
      "PlayAmmo(4, 7 ,,,,,,TRUE,1)\nComplete(5,0,more)");
  // Six lines give five records, as the bare `Rush` adds none.
  const auto& records = *script->paramList;
  ASSERT_EQ(records.Count(), 5);
  EXPECT_EQ(Cast<SkillCmdDataSound>(records[0])->sSoundName, " a");
  EXPECT_EQ(Cast<SkillCmdDataSound>(records[0])->Duration, 0.f);
  // 4294901760 is above the largest signed 32-bit value, 2147483647, and 1e40 above the largest
  // float, about 3.4e38. Such fields read as 0 instead of failing the script.
  EXPECT_EQ(Cast<SkillCmdDataFilter>(records[1])->iFilterColor, 0);
  EXPECT_EQ(Cast<SkillCmdDataFilter>(records[1])->fFilterDuration, 0.f);
  EXPECT_EQ(Cast<SkillCmdDataEnableJoin>(records[2])->iEnableJoinShowID, 0);
  const auto ammo = Cast<SkillCmdDataAmmo>(records[3]);
  EXPECT_TRUE(ammo->fSpeed == 7.f && ammo->bFixedDirection && !ammo->bFollowTarget);
  // Writing does not repeat the input letter for letter: the parameter 0 comes out empty.
  EXPECT_THAT(SkillScriptData::DataToText(*script), testing::EndsWith("Complete(5,,more)\r\n"));
}

TEST(SkillText, EqualTimesComeOutInThePartitionsOwnOrder) {
  const auto script = Parse("Complete(1,a)\nComplete(1,b)\nComplete(1,c)\nComplete(1,d)\nComplete(0,e)");
  std::string order;
  for (const auto& record : *script->paramList) order += record->textParams[1];
  // The sort is not stable: a, b, c and d share the time 1, yet come out as d, c, a, b. A stable
  // sort in its place would give "eabcd" and fail here.
  EXPECT_EQ(order, "edcab");
  // Five records have the indices 0 to 4, so 5 is already past the end.
  EXPECT_THROW(SkillScriptData::QuickSort(*script, 0, 5), OutOfRange);
  EXPECT_THROW(SkillScriptData::QuickSort(*script, INT_MIN, INT_MAX), OutOfRange);
}

TEST(SkillText, ABadRecordLeavesNothingHalfDone) {
  for (const char* line : {"Dance(1)", "Count(1)", "25(1)", "-1(1)", "rush(1)", "Rush)1("}) {
    const auto script = New<SkillScriptData>();
    // The first line is good, so a parser that stored its results as it went would leave rush data
    // behind when the second line throws.
    script->rawData = std::string("Rush(0)\r\n") + line;
    EXPECT_THROW(script->EnsureParsed(), FormatError) << line;
    EXPECT_FALSE(script->funcCodes || script->IsRushData()) << line;
  }
  Store().LoadData("7\tgood\t3");
  for (const std::string header : {"x\tbad", "7\tbad\tfar", "7\tbad\t1\tenemy", "7\tbad\t1\t2\t\t\t\t0\t\tyes"}) {
    // A load takes effect script by script: 8 stands before the bad header and is stored, 7 keeps
    // its earlier content, and 9 is never reached.
    EXPECT_THROW(Store().LoadData("lone\r\n###\r\n8\tbefore\r\n###\r\n" + header + "\r\n###\r\n9\tafter"), FormatError);
    EXPECT_EQ(Store().GetScriptData(7)->annot, "good");
    EXPECT_TRUE(Store().GetScriptData(8) && !Store().GetScriptData(9));
  }
}

TEST(SkillTextThread, IsLoadedWhileItIsRead) {
  std::jthread worker([] {
    for (int id = 0; id < 300; ++id) Store().LoadData(std::to_string(id) + "\tnote\t2\tSelf\r\nComplete(1)");
  });
  // The worker loads the ids in rising order, so finding 299 means that its last script is in.
  while (!Store().GetScriptData(299)) {
    if (const auto script = Store().GetScriptData(5)) {
      // A script must be complete from the moment a reader can find it; another target type would
      // mean that it was stored before its header was read.
      ASSERT_EQ(script->targetType, ESkillTargetType::Self);
    }
  }
}

TEST(SkillRange, RoundsForPointsOnly) {
  TestWorld<> world;
  const auto caster = world.AddCreature(Vector3::zero);
  const auto target = world.AddCreature({4.5f, 0.f, 0.f});
  const auto script = New<SkillScriptData>();
  script->distance = 3.f;
  Vector3 point;
  const auto reaches = [&](float x) {
    return SkillUtil::JudgeAttackDistance(caster, script, target, point = {x, 0.f, 0.f});
  };
  // To two decimals 3.004 is 3.00, within the distance of 3, and 3.006 is 3.01, beyond it.
  EXPECT_TRUE(reaches(3.004f));
  EXPECT_FALSE(reaches(3.006f));
  script->isDirectRelease = 1;
  // A direct release is not refused for a far point. The point itself is pulled back to the limit,
  // from 9 to 3.
  EXPECT_TRUE(reaches(9.f) && point == Vector3(3.f, 0.f, 0.f));

  script->targetType = ESkillTargetType::Enemy;
  target->set_Volume(1.5f);
  // The target's volume shortens the way: 4.5 - 1.5 = 3 is in reach, but 4.5 - 1.498 = 3.002 is
  // not, although rounding would have let it pass.
  EXPECT_TRUE(reaches(0.f));
  target->set_Volume(1.498f);
  EXPECT_FALSE(reaches(0.f));
}

}  // namespace
