/*
 * Checks that the text form of stories survives reading and writing, and that broken files are
 * refused without losing the stories read before the fault. A table holds the lines of 28 step
 * kinds; helpers add the class-name and base lines, build whole files from them, and pass text
 * through memory streams. The record tests read and write single steps without a controller, while
 * the file tests hand whole texts to the fixture's `Parse` and then look at what the controller
 * has registered. Where a loop may register stories, it calls `Release` and then `Init` before the
 * next parse, so that none carry over.
 */
#include "story/story_file_controller.h"

#include <fmt/format.h>

#include "base/error.h"
#include "base/text/text.h"
#include "core/io/memory_stream.h"
#include "story/steps/camera_steps.h"
#include "story/steps/effect_steps.h"
#include "story/steps/model_steps.h"
#include "story/steps/player_steps.h"
#include "story/steps/signal_steps.h"
#include "story/steps/step_factory.h"
#include "story_fixture.h"
#include "support/temp_folder.h"

namespace StoryTest {
namespace {

using testing::ElementsAre;

/// Each kind's lines after its base line, as its `Write` gives them: values of every type, off their defaults.
const std::pair<EScriptType, std::vector<std::string_view>> kEveryKind[] = {
    {EScriptType::CameraControl,
     {"mLookType_LookAt|mEaseType_easeInQuad|mLoopType_Once|mDelay_0.5|mDuration_3|mFlash_True|mModelGameID_200100003",
      "mRotation|10_20_30", "Count_3", "1_2_3", "4_5_6", "-7_0.25_1E-05"}},
    {EScriptType::CameraReset, {"mDelay_1|mDuration_2.5"}},
    {EScriptType::CameraLockAngle, {"mIsLockAngle_True"}},
    {EScriptType::CameraShaker,
     {"mTotalTime_1.5", "Count_2", "mStartTime_0|mOffsetX_0.1|mOffsetY_0|mOffsetZ_-0.1",
      "mStartTime_0.5|mOffsetX_0|mOffsetY_0.2|mOffsetZ_0"}},
    {EScriptType::ModelCreate,
     {"Count_1",
      "mGUID_3|mStartTime_0|mModelTableID_2001|mModelGameID_200100003|mSpeed_4|mHeightFixed_False|mVisible_True|"
      "mIsJump_False|mJob_2",
      "mPos|10_0_20#mAspect|0_90_0"}},
    {EScriptType::ModelAction,
     {"mModelTableID_2001|mModelGameID_200100003", "Count_1",
      "mStartTime_0.5|mActionName_wave|mFadeTime_0.2|mWrapMode_Loop|mSoundID_7|mDelay_0"}},
    {EScriptType::ModelMove,
     {"Count_2", "mStartTime_0|mModelGameID_200100003|mModelTableID_2001|mIsRun_True|mAspectY_90|mSoundID_0|mDelay_0",
      "subCount_2", "1_0_1", "2_0_2",
      "mStartTime_1|mModelGameID_5|mModelTableID_0|mIsRun_False|mAspectY_0|mSoundID_4|mDelay_1.25", "subCount_0"}},
    {EScriptType::ModelDestory, {"Count_1", "mStartTime_2|mModelGameID_200100003"}},
    {EScriptType::ModelEffect,
     {"mEffectName#fx_glow|mDuration#2|mModelGameID#200100003|mFatherName#root|mSubName#hand|mSoundID#0|mDelay#0",
      "mPointPos|0_1_0#mPointRota|0_0_0"}},
    {EScriptType::ModelBubble, {"Count_1", "mModelGameID_200100003|mStartTime_0|mDuraTime_3|mBubbleText_hello there"}},
    {EScriptType::ModelTween,
     {"mModelGameID_100007|mEStoryModelType_Effect|mStoryName_intro|mAllTime_2", "Count_2", "0_0_0", "5_1_5"}},
    {EScriptType::ModelJump, {"mModelGameID_200100003", "Count_1", "mPos#1_0_1|mJumpTime#0.5|mG#-9.8"}},
    {EScriptType::PlayEffect,
     {"mEffectName|fx_boom#mDuration|1.5#mIsStartEffect|False#mStoryName|intro#mModelGameID|5#mSoundID|3#mDelay|0.25",
      "mPos|1_2_3#mForward|0_0_1"}},
    {EScriptType::PlayLineEffect,
     {"mReleaserGUID#200100003|mTargetGUID#0|mSpeed#12|mLaunchEffectName#fx_a|mEffectName#fx_b|mHitEffectName#fx_c|"
      "mStartMountID#1|mHitID#2|mDuringTime#0.3|mDisTime#0.1|mEndOffset#0.5|mSoundID#0|mDelay#0",
      "mStartPoint|0_0_0#mTargetPoint|10_0_10"}},
    {EScriptType::PlayerMove, {"mTargetPos|1_0_2#mTargetAspect|0_180_0", "mIsRun|True#mIsUnLockAction|False"}},
    {EScriptType::PlayerAction, {"mPos|0_0_0", "mActionName_bow|mFadeTime_0.1|mWrapMode_PingPong"}},
    {EScriptType::PlayerLockAction, {"mIsLock_True"}},
    {EScriptType::PlayerAutoTask, {"mIsAuto_True"}},
    {EScriptType::PlayerAspect, {"mAspect|0_45_0"}},
    {EScriptType::PlayerClick, {"mIsLock_True"}},
    {EScriptType::PlayerTransfer, {"mValue_2"}},
    {EScriptType::Dialogue,
     {"mEDialogueType_TextStory|mStoryName_intro|mSpaceTime_2", "Count_2",
      "mModelTableID_2001|mSoundID_7|mDelay_0.5|mStrDialogue_Hello",
      "mModelTableID_0|mSoundID_0|mDelay_0|mStrDialogue_Bye"}},
    {EScriptType::BossCome, {"mBossChineseName_龙王|mBossEnglishName_Dragon|mDuraTime_3"}},
    {EScriptType::Eye, {"mTypeValue_Close"}},
    {EScriptType::Jump, {"mStoryName_intro|mIsShow_False|mJumpGUID_5"}},
    {EScriptType::WaitEvent, {"mWaitEventName_dooropen|mStoryName_intro"}},
    {EScriptType::Shield,
     {"mNPC_False|mMonster_True|mBoss_True|mPets_False|mCountry_True|mPlayerInfo_True|mOtherPlayer_False|"
      "mOtherPlayerEffect_True|mUI_False"}},
    {EScriptType::Sound, {"mSoundID_9|mDelay_1E-05"}},
};

// The fields that every kind shares, in the order `Write` gives them, since the round trips
// compare text exactly. The start time 2.5 and the tip "door" are checked by value in the record
// test, so change them together.
std::string BaseLine(EScriptType kind, int guid = 7) {
  return fmt::format("mEditorPos_3|mGUID_{}|mEType_{}|mSatrtTime_2.5|mTips_door", guid, EnumName(kind));
}

/// A step entry: its class-name line, its base line and its own lines.
std::string Entry(EScriptType kind, const std::vector<std::string_view>& lines, int guid = 7) {
  std::string text = StepFactory::ClassNameLine(kind) + "\n" + BaseLine(kind, guid) + "\n";
  for (std::string_view line : lines) text += std::string(line) + "\n";
  return text;
}

// Collects what `write` puts out as a string. Writing leaves the stream at its end, so it is set
// back to 0 before the read. Nothing here flushes the writer: the length is taken at once, so the
// text must have reached the stream by then.
std::string Written(const std::function<void(const Ref<StreamWriter>&)>& write) {
  const auto stream = New<MemoryStream>();
  const auto writer = New<StreamWriter>(*stream);
  write(writer);
  std::string text(stream->Length(), '\0');
  stream->set_Position(0);
  stream->Read(std::span(reinterpret_cast<uint8_t*>(text.data()), text.size()));
  return text;
}

// The bytes are copied out of `text`, so a temporary string may be passed.
Ref<StreamReader> ReaderOf(const std::string& text) {
  const auto bytes = New<ByteArray>(std::vector<uint8_t>(text.begin(), text.end()));
  return New<StreamReader>(*New<MemoryStream>(bytes));
}

/// A file of stories given as (name, event, step entries).
std::string File(const std::vector<std::tuple<std::string, std::string, std::string, int>>& stories) {
  // The heads of all stories come before the first body, so the two parts grow separately and are
  // joined at the end.
  std::string index, body;
  for (const auto& [name, event, steps, count] : stories) {
    // Length and offset are left at 0, yet the tests expect the stories to be found: the bodies
    // have to be readable one after another without them.
    index += fmt::format("mName_{}|mLength_0|mOffset_0\n", name);
    body += fmt::format("mStoryName_{}\nmSceneName#town|mSceneID#12\n", name);
    body += fmt::format("mETrrigerType_Sphere|mEventID_0|mEventName_{}|mSphereRadius_0.5|mSceneID_12\n", event);
    body += "mPostion|1_2_3#mRotation|0_0_0#mColliderCenter|0_0_0#mBoxSize|0_0_0\n";
    // The count is given apart from the steps, so a test can make the two disagree. Steps end with
    // a line break of their own, so the one added here leaves an empty line after each story; the
    // line numbers in the expected errors count it.
    body += fmt::format("Count_{}\n{}\n", count, steps);
  }
  return fmt::format("Count_{}\n{}{}", stories.size(), index, body);
}

// Numbers the steps from 1 in table order, so the 28 entries get the ids 1 to 28.
std::string EveryKindSteps() {
  std::string steps;
  int guid = 1;
  for (const auto& [kind, lines] : kEveryKind) steps += Entry(kind, lines, guid++);
  return steps;
}

TEST(StoryRecords, EveryKindReadsExactlyItsLinesAndWritesThemBack) {
  for (const auto& [kind, lines] : kEveryKind) {
    const std::string entry = Entry(kind, lines);
    // The class-name line goes to the factory, and the step itself reads from the base line on, so
    // that first line is cut off here.
    const std::string body = entry.substr(entry.find('\n') + 1);
    const Ref<Script_BaseData> step = StepFactory::CreateByLine(Text::SplitLines(entry)[0]);
    ASSERT_TRUE(step) << entry;
    EXPECT_EQ(step->kind(), kind);
    const Ref<StreamReader> reader = ReaderOf(body);
    step->Read(reader);
    // No line may be left over: a step that took too few would leave its last lines to be read as
    // the next step's class name.
    EXPECT_FALSE(reader->ReadLine()) << entry;
    EXPECT_EQ(step->mGUID, 7);
    EXPECT_EQ(step->mSatrtTime, 2.5f);
    EXPECT_EQ(step->mTips, "door");
    // Comparing the whole text covers the fields that have no check of their own, as the table's
    // values are off their defaults.
    EXPECT_EQ(Written([&](auto& writer) { step->Write(writer); }), body);
  }
}

TEST(StoryRecords, ReadingFollowsTheLinesRatherThanTheFieldNames) {
  const auto read = [](const Ref<Script_BaseData>& step, const std::string& lines) {
    step->Read(ReaderOf(lines));
    return step;
  };
  // No escaping: a value ends at its line's separators, and unknown keys, extra parts and missing fields do no harm.
  const auto base = read(New<Script_SoundData>(), "mEType_1|mTips_a_b|mWhat_9|mSatrtTime_1E-05\nmSoundID_4\n");
  // A kind may be given by number as well as by name: 1 is `CameraControl`. The step is still a
  // sound step, as its class does not follow this field.
  EXPECT_EQ(base->mEType, EScriptType::CameraControl);
  EXPECT_EQ(base->mTips, "a");
  // The line has no mGUID, so the default of 1 stays.
  EXPECT_EQ(base->mGUID, 1);
  EXPECT_EQ(base->mSatrtTime, 1e-5f);

  const auto trigger = New<StoryEventTrrigerData>();
  trigger->Read(ReaderOf("mETrrigerType_Sphere|mEventName_a|b\nmPostion|1_2_3\n"));
  EXPECT_EQ(trigger->mETrrigerType, ETrrigerType::Sphere);
  // The bar ends the value, which leaves "b" as a field without a key; it is passed over.
  EXPECT_EQ(trigger->mEventName, "a");
  EXPECT_EQ(trigger->mBoxSize, Vector3());
  trigger->mSphereRadius = 0.5f;
  trigger->mSceneID = 12;
  EXPECT_TRUE(Written([&](auto& writer) {
                trigger->Write(writer);
              }).starts_with("mETrrigerType_Sphere|mEventID_0|mEventName_a|mSphereRadius_0.5|mSceneID_12\n"));

  // Ids come from setters, so the order of fields on a line counts.
  const auto models = Cast<Script_ModelCreateData>(
      read(New<Script_ModelCreateData>(),
           "mGUID_1\nCount_3\nmGUID_3|mModelTableID_2001\nmPos|0_0_0\nmModelTableID_2001|mGUID_3\nmPos|0_0_0\n"
           "mGUID_3|mModelTableID_2001|mModelGameID_5\nmPos|0_0_0\n"));
  // The id is worked out when the table id arrives, from the GUID known by then: 2001 * 100000 +
  // 3.
  EXPECT_EQ(models->mModelDataList->At(0)->mModelGameID, 200100003u);
  // Here the table id comes first, while the GUID is still 0, and the GUID that follows does not
  // bring the id up to date.
  EXPECT_EQ(models->mModelDataList->At(1)->mModelGameID, 200100000u);
  // A game id given after the other two replaces the derived one.
  EXPECT_EQ(models->mModelDataList->At(2)->mModelGameID, 5u);
  const auto action = Cast<Script_ModelActionData>(
      read(New<Script_ModelActionData>(), "mGUID_1\nmModelTableID_7|mModelGameID_200100003\nCount_0\n"));
  // It works the other way too: the game id comes last and sets the table id to 200100003 / 100000
  // = 2001, over the 7 read before it.
  EXPECT_EQ(action->mModelTableID, 2001);
  const auto effect =
      Cast<Script_PlayEffectData>(read(New<Script_PlayEffectData>(), "mGUID_7\nmEffectName|fx\nmPos|0_0_0\n"));
  // With no game id on its line, the effect has one made from its GUID: 100000 + 7.
  EXPECT_EQ(effect->mModelGameID, 100007u);
  const auto click = Cast<Script_PlayerClickData>(read(New<Script_PlayerClickData>(), "mGUID_1\nmIsClick_True\n"));
  // The key in this kind's lines is mIsLock, as in the table above; a key spelled like the field
  // does not set it.
  EXPECT_FALSE(click->mIsClick);
  const auto shield = Cast<Script_ShieldData>(read(New<Script_ShieldData>(), "mGUID_1\nmNPC_false\n"));
  EXPECT_FALSE(shield->mNPC);
  // A field missing from the line keeps its default, which for `mUI` is true.
  EXPECT_TRUE(shield->mUI);
  const auto camera =
      Cast<Script_CameraControlData>(read(New<Script_CameraControlData>(), "mGUID_1\nmLookType_0\nx\nno\n"));
  EXPECT_EQ(camera->mPathList->Count(), 2);  // a line that is no count line keeps the default path
  const auto wrap =
      Cast<Script_PlayerActionData>(read(New<Script_PlayerActionData>(), "mGUID_1\nmPos|0_0_0\nmWrapMode_Clamp\n"));
  // "Clamp" is accepted as a name and compares equal to `Once`.
  EXPECT_EQ(wrap->mWrapMode, Engine::WrapMode::Once);

  // Only the base line is read, so each of these fails by its own field. An id beyond a 32-bit field is no number
  // for it, rather than one that wraps round to another step's id.
  EXPECT_NO_THROW(New<Script_BaseData>()->Read(ReaderOf("mGUID_-2147483648|mEType_28\n")));
  // In turn: a value that is no number, a key without a value, 2^32 + 1, which would wrap round to
  // 1, an unknown kind name, a number beyond the kinds, and a text without even a base line.
  for (const char* bad : {"mGUID_x\n", "mGUID\n", "mGUID_4294967297\n", "mEType_Sounds\n", "mEType_99\n", ""}) {
    EXPECT_THROW(New<Script_BaseData>()->Read(ReaderOf(bad)), FormatError) << bad;
  }
}

TEST(StoryRecords, FloatsAreWrittenWithSevenDigitsAndAnExponentWhenFarFromOne) {
  const auto sound = New<Script_SoundData>();
  // 12345678 has eight digits, so it is rounded to seven and gets an exponent, while 1234567 just
  // fits and stays plain. On the small side 0.0001 is still plain and 0.00001 is not.
  for (const auto& [value, text] : {std::pair{0.5f, "0.5"},
                                    {12.3f, "12.3"},
                                    {1e-5f, "1E-05"},
                                    {12345678.f, "1.234568E+07"},
                                    {1234567.f, "1234567"},
                                    {-0.0001f, "-0.0001"}}) {
    sound->mDelay = value;
    EXPECT_EQ(Written([&](auto& writer) { sound->Write(writer); }),
              fmt::format("mEditorPos_0|mGUID_1|mEType_Sound|mSatrtTime_0|mTips_\nmSoundID_0|mDelay_{}\n", text));
  }
}

class StoryFile : public Stories {};

TEST_F(StoryFile, RegistersEveryStoryOfTheFileAndReturnsTheBuffer) {
  // A value ends at the underscore, so "intro_2" is read as "intro" and the third story repeats
  // its name.
  const std::string file = File({{"intro_2", "", EveryKindSteps(), 28},
                                 {"door", "OnDoor", "", 0},
                                 {"intro", "", Entry(EScriptType::Sound, {"mSoundID_1|mDelay_0"}, 2), 1},
                                 {"tail", "", Entry(EScriptType::Eye, {"mTypeValue_Open"}, 1), 1}});
  // A byte-order mark and every kind of line end.
  std::string text = "\xEF\xBB\xBF" + Text::Replace(file, "\n", "\r\n");
  // Turns one of the line ends into a lone carriage return, just before the second story's body.
  text.replace(text.find("\r\nmStoryName_door"), 2, "\r");
  Parse(text);

  EXPECT_GE(Memory::MemoryAllocator::Instance().iNowAllocBytes(), text.size());  // back in the pool
  EXPECT_THAT(controller.mStoryDataDic()->Keys(), ElementsAre(Any("intro"), Any("door"), Any("tail")));
  // The list of heads keeps the repeated story, while the dictionary above holds three names.
  EXPECT_EQ(controller.mStoryHeadDataList()->Count(), 4);
  EXPECT_EQ(core.log.Count("Repeat read story, story name is intro"), 1);

  const Ref<StoryData> intro = controller.FindStory("intro");
  // The first "intro" wins: the repeat has a single step and must not replace these 28.
  ASSERT_EQ(intro->mStoryDataList->Count(), 28);
  for (int i = 0; i < 28; ++i) EXPECT_EQ(intro->mStoryDataList->At(i)->kind(), kEveryKind[i].first);
  EXPECT_EQ(intro->mSceneName, "town");
  EXPECT_EQ(intro->mStoryEventTrrigerData->mPostion, Vector3(1, 2, 3));
  EXPECT_EQ(controller.FindStory("door")->mStoryEventTrrigerData->mEventName, "OnDoor");
  EXPECT_EQ(controller.FindStory("door")->mStoryDataList->Count(), 0);
  // "tail" comes after the repeated story, so finding its step shows that the repeat's lines were
  // read past and not left in the way.
  EXPECT_EQ(controller.FindStory("tail")->mStoryDataList->Count(), 1);
}

TEST_F(StoryFile, ACountOfNoStoriesRegistersNothing) {
  // Zero, a negative count and a first line that is no count line all mean no stories here, and
  // none of them throws.
  for (const char* text : {"Count_0\n", "Count_-3\n", "Stories_2\n"}) Parse(text);
  EXPECT_EQ(controller.mStoryDataDic()->Count(), 0);
  EXPECT_GT(Memory::MemoryAllocator::Instance().iNowAllocBytes(), 0u);
}

// Past a step of an unknown kind or a count below zero the reader would fall out of step with the file's lines.
TEST_F(StoryFile, AnUnknownStepOrACountBelowZeroIsAnErrorThatNamesTheStoryAndTheLine) {
  const std::string sound = Entry(EScriptType::Sound, {"mSoundID_1|mDelay_0"});
  struct Case {
    std::string steps;
    int count;
    std::string error;
  };
  const Case cases[] = {
      {"StoryEditor.Script_NotAKindData\n" + sound, 2,
       R"(story "door", line 19: "StoryEditor.Script_NotAKindData" names no kind of step)"},
      {sound + "Script_SoundData\n", 2, R"(story "door", line 22: "Script_SoundData" names no kind of step)"},
      {"", -1, R"(story "door", line 18: a count of -1 steps)"},
  };
  for (const Case& c : cases) {
    controller.Release();
    controller.Init();
    const std::string file = File({{"hall", "", sound, 1}, {"door", "", c.steps, c.count}, {"yard", "", "", 0}});
    try {
      Parse(file);
      ADD_FAILURE() << c.error;
    } catch (const FormatError& error) {
      EXPECT_EQ(std::string(error.what()), c.error);
    }
    // "door" must not be registered half read, and "yard" after it is not reached.
    EXPECT_THAT(controller.mStoryDataDic()->Keys(), ElementsAre(Any("hall"))) << c.error;
  }
}

// Every cut of a file, and files with a byte changed, either read or fail with a format error; the stories before
// the fault stay registered, and the buffer always returns.
TEST_F(StoryFile, CutAndMutatedFilesFailCleanlyAndKeepTheStoriesBeforeTheFault) {
  const std::string file = File(
      {{"a", "", EveryKindSteps(), 28}, {"b", "", Entry(EScriptType::Sound, {"mSoundID_1"}), 1}, {"c", "x", "", 0}});
  const std::vector<std::string> names = {"a", "b", "c"};
  // Parses one text from a fresh controller and tells whether the registered names match the
  // expected ones in order; fewer names also pass. A `FormatError` is an accepted outcome, while
  // any other exception escapes and fails the test.
  const auto check = [&](const std::string& text, const std::string& what) {
    controller.Release();
    controller.Init();
    const uint64_t pooled = Memory::MemoryAllocator::Instance().iNowAllocBytes();
    try {
      Parse(text);
    } catch (const FormatError&) {
    }
    // The pool may not shrink over a parse, whether it ended well or threw. The floor of 1 makes
    // the check count even when the pool was empty before.
    EXPECT_GE(Memory::MemoryAllocator::Instance().iNowAllocBytes(), std::max<uint64_t>(pooled, 1)) << what;
    const std::vector<Any> keys = controller.mStoryDataDic()->Keys();
    for (size_t i = 0; i < keys.size() && i < names.size(); ++i) {
      if (keys[i].text() != names[i]) return false;
    }
    return true;
  };
  for (size_t cut = 0; cut < file.size(); ++cut) {
    // Cuts before every line break and at every seventh byte besides, beginning with an empty text
    // at 0.
    if (file[cut] != '\n' && cut % 7 != 0) continue;
    EXPECT_TRUE(check(file.substr(0, cut), fmt::format("cut at {}", cut)));
  }
  controller.Release();
  controller.Init();
  // "Count_0" also occurs inside a "subCount_0" line of the first story, so the search runs from
  // the end. The cut takes away the last story's count, which leaves "c" unfinished and
  // unregistered.
  EXPECT_THROW(Parse(file.substr(0, file.rfind("Count_0"))), FormatError);
  EXPECT_THAT(controller.mStoryDataDic()->Keys(), ElementsAre(Any("a"), Any("b")));

  uint32_t seed = 1;
  for (int round = 0; round < 400; ++round) {
    std::string text = file;
    // Unsigned arithmetic wraps, and the seed is fixed, so each run makes the same changes and a
    // failing round can be repeated. The first round gives 1015568748.
    seed = seed * 1664525u + 1013904223u;
    const size_t at = (seed >> 8) % text.size();
    // The 7 is the number of characters in the string, so change both together. They are the
    // separators, a line break, a letter, a digit and a minus sign; the first round picks index 0,
    // the underscore.
    text[at] = "_|#\nx9-"[(seed >> 4) % 7];
    // A mutation may rename a story, so only the absence of any other failure is asked for here.
    check(text, fmt::format("byte {} of round {}", at, round));
  }
}

// The guide's examples are files the reader takes: its whole file, and each kind's lines, which write back as given.
TEST_F(StoryFile, TheGuidesExamplesRead) {
  const std::string guide = ReadWholeFile(ProjectFile("docs/stories.md"));
  // The first bare fence in the guide has to open the whole example file; the 4 steps over the
  // three backticks and the line break.
  const size_t file = guide.find("```\n") + 4;
  Parse(guide.substr(file, guide.find("```", file) - file));
  ASSERT_TRUE(controller.FindStory("intro"));
  EXPECT_EQ(controller.FindStory("intro")->mStoryDataList->At(0)->kind(), EScriptType::Sound);

  int kinds = 0;
  for (const std::string& row : Text::SplitLines(guide)) {
    if (!row.starts_with("| `Script_")) continue;
    // The name starts at index 3, after the bar, the space and the backtick, and runs to the
    // closing backtick.
    const std::string className = row.substr(3, row.find('`', 3) - 3);
    std::string lines;
    std::string_view cell = std::string_view(row).substr(row.find('|', 3) + 1);
    // Each backticked span in the rest of the row is one line of the step. A bar inside a table
    // cell is written with a backslash, which is taken off again, so the guide's backticks must
    // come in pairs.
    for (size_t open; (open = cell.find('`')) != cell.npos;) {
      const size_t close = cell.find('`', open + 1);
      lines += Text::Replace(cell.substr(open + 1, close - open - 1), "\\|", "|") + "\n";
      cell.remove_prefix(close + 1);
    }
    const Ref<Script_BaseData> step = StepFactory::CreateByLine("StoryEditor." + className);
    ASSERT_TRUE(step) << className;
    const std::string body = BaseLine(step->kind()) + "\n" + lines;
    const Ref<StreamReader> reader = ReaderOf(body);
    step->Read(reader);
    EXPECT_FALSE(reader->ReadLine()) << className;
    EXPECT_EQ(Written([&](auto& writer) { step->Write(writer); }), body) << className;
    ++kinds;
  }
  // Guards the loop itself: if the rows changed their form and no longer matched, no step would be
  // checked and the test would otherwise pass.
  EXPECT_EQ(kinds, 28);
}

}  // namespace
}  // namespace StoryTest
