#include <gtest/gtest.h>

#include "app/game_player.h"
#include "support/test_client.h"

namespace {

// One story of two dialogue steps, the second due at 0.5 s, as a game ships it.
constexpr const char* kStoryFile =
    "Count_1\r\n"
    "mName_intro|mLength_0|mOffset_0\r\n"
    "mStoryName_intro\r\n"
    "mSceneName#town|mSceneID#12\r\n"
    "mETrrigerType_Box|mEventID_0|mEventName_|mSphereRadius_0|mSceneID_12\r\n"
    "mPostion|0_0_0#mRotation|0_0_0#mColliderCenter|0_0_0#mBoxSize|1_1_1\r\n"
    "Count_2\r\n"
    "StoryEditor.Script_DialogueData\r\n"
    "mEditorPos_0|mGUID_1|mEType_Dialogue|mSatrtTime_0|mTips_\r\n"
    "mEDialogueType_TextStory|mStoryName_intro|mSpaceTime_2\r\n"
    "Count_1\r\n"
    "mModelTableID_2001|mSoundID_0|mDelay_0|mStrDialogue_Welcome\r\n"
    "StoryEditor.Script_DialogueData\r\n"
    "mEditorPos_0|mGUID_2|mEType_Dialogue|mSatrtTime_0.5|mTips_\r\n"
    "mEDialogueType_TextStory|mStoryName_intro|mSpaceTime_2\r\n"
    "Count_0\r\n"
    "\r\n";

// A story whose first step waits for the event door and whose second asks for sound 3.
constexpr const char* kWaitingStoryFile =
    "Count_1\r\n"
    "mName_intro|mLength_0|mOffset_0\r\n"
    "mStoryName_intro\r\n"
    "mSceneName#town|mSceneID#12\r\n"
    "mETrrigerType_Box|mEventID_0|mEventName_|mSphereRadius_0|mSceneID_12\r\n"
    "mPostion|0_0_0#mRotation|0_0_0#mColliderCenter|0_0_0#mBoxSize|1_1_1\r\n"
    "Count_2\r\n"
    "StoryEditor.Script_WaitEventData\r\n"
    "mEditorPos_0|mGUID_1|mEType_WaitEvent|mSatrtTime_0|mTips_\r\n"
    "mWaitEventName_door|mStoryName_intro\r\n"
    "StoryEditor.Script_SoundData\r\n"
    "mEditorPos_0|mGUID_2|mEType_Sound|mSatrtTime_0|mTips_\r\n"
    "mSoundID_3|mDelay_0\r\n"
    "\r\n";

/// A client whose scripts have parsed `file`, with `Post` and `Said` to post and hear the story messages.
void ReadStories(TestClient& client, const char* file) {
  client.data.Write("Data/story.txt", file);
  // The game's logic start-up readies the story player before the scripts run.
  client.AddScript("LuaF/LogicalInitialize.lua", "");
  GamePlayer::Instance().Init();
  client.Lua(R"(
    heard = {}
    function __LogicalMessageToLuaNotify(name, value)
      if name:sub(1, 5) ~= "Story" then return end
      if type(value) == "string" then heard[#heard + 1] = name .. " " .. value
      elseif name == "StoryDialogueData" then heard[#heard + 1] = name .. " " .. value.mFlag .. value.mStrDialogue end
    end
    function Said()
      local text = table.concat(heard, ", ")
      heard = {}
      return text
    end
    function Post(message, text) LogicalMessageNotify.Instance:Notify(message, text) end
    Message = ELogicalMessageType
    stories = StoryEditor.StoryController.Instance
    assert(stories.mStoryDataDic.Count == 0)
    StoryEditor.StoryFileController.Instance:ParseFile(GameEntry.Base.GameEntryUtils.GetBufferFormFile("story.txt", true))
  )");
}

TEST(StoriesFromLua, AScriptParsesAFileAndDrivesAStoryByMessages) {
  TestClient client;
  ReadStories(client, kStoryFile);
  client.Lua(R"(
    intro = stories.mStoryDataDic:GetItem("intro")
    assert(intro.mStoryDataList.Count == 2 and intro.mStoryDataList[1].mSatrtTime == 0.5)
    assert(stories.mStoryHeadDataList[0].mSceneID == 12)
    Post(Message.StoryCompleteTaskTouch, "intro#1001")
    assert(stories.mPlayerTableID == 1001)
  )");
  EXPECT_EQ(client.Lua("return Said()").text(), "StoryStart intro, StoryCompleteTaskTouch intro#1001");

  client.RunFrames();
  client.Lua(R"(Post(Message.StoryGetDialogue, "intro#1.0") Post(Message.StoryPause, "intro"))");
  EXPECT_EQ(client.Lua("return Said()").text(),
            "StoryCmdExe intro|1, StoryDialogueData 1Welcome, StoryGetDialogue intro#1.0, StoryPause intro");
  client.RunSeconds(1.f);
  EXPECT_EQ(client.Lua("return Said()").text(), "");

  // Continuing starts the clock again: the second step is due half a second later. A jump to it passes the first.
  client.Lua(R"(Post(Message.StoryContinue, "intro") Post(Message.StoryJumpCmd, "intro#2"))");
  client.RunFrames();
  client.Lua(R"(Post(Message.StoryGetDialogue, "intro#2"))");
  client.RunFrames();
  EXPECT_EQ(client.Lua("return Said()").text(),
            "StoryContinue intro, StoryJumpCmd intro#2, StoryCmdExe intro|2, StoryDialogueData 0, "
            "StoryGetDialogue intro#2, StoryStop intro");
  EXPECT_FALSE(client.Lua("return stories.mCurExeStoryDic:ContainsKey('intro') or intro.mIsActive").flag());
  client.Lua("stories:Release()");
  EXPECT_EQ(client.log.Errors(), "");
}

TEST(StoriesFromLua, AJumpPastAWaitLeavesTheStoryPausedUntilTheEventComes) {
  TestClient client;
  ReadStories(client, kWaitingStoryFile);
  client.Lua(R"(Post(Message.StoryCompleteTaskTouch, "intro"))");
  client.RunFrames(3);
  EXPECT_EQ(client.Lua("return Said()").text(),
            "StoryStart intro, StoryCompleteTaskTouch intro, StoryCmdExe intro|1, StoryPause intro");

  client.Lua(R"(Post(Message.StoryJumpCmd, "intro#2"))");
  client.RunSeconds(1.f);
  EXPECT_EQ(client.Lua("return Said()").text(), "StoryJumpCmd intro#2");
  client.Lua(R"(Post(Message.StoryWaitEvent, "door"))");
  client.RunFrames(4);
  EXPECT_EQ(client.Lua("return Said()").text(),
            "StoryContinue intro, StoryWaitEvent door, StoryCmdExe intro|2, StorySound 3|0, StoryStop intro");
  EXPECT_EQ(client.log.Errors(), "");
}

TEST(StoriesFromLua, AStoryStoppedWhileItWaitsIsContinuedByItsEventOnce) {
  TestClient client;
  ReadStories(client, kWaitingStoryFile);
  client.Lua(R"(Post(Message.StoryCompleteTaskTouch, "intro"))");
  client.RunFrames(3);
  client.Lua(R"(Post(Message.StoryForceStop, "intro"))");
  client.RunFrames();
  EXPECT_EQ(client.Lua("return Said()").text(),
            "StoryStart intro, StoryCompleteTaskTouch intro, StoryCmdExe intro|1, StoryPause intro, StoryStop intro, "
            "StoryForceStop intro");

  client.Lua(R"(Post(Message.StoryWaitEvent, "door") Post(Message.StoryWaitEvent, "door"))");
  client.RunFrames();
  EXPECT_EQ(client.Lua("return Said()").text(), "StoryContinue intro, StoryWaitEvent door, StoryWaitEvent door");
  EXPECT_TRUE(client.Lua("return stories.mStoryDataDic:GetItem('intro').mStoryDataList[0].mIsHaveExecute").flag());
  EXPECT_EQ(client.log.Errors(), "");
}

}  // namespace
