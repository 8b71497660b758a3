/*
 * Stops one story, built from 28 kinds of step, after 0 frames, then after 1, then 2, until it
 * ends by itself, and checks each time that nothing of it stays behind. Steps builds the list
 * once, and m_steps keeps the same step objects that the controller plays, so each run starts from
 * whatever the previous stop left in them. PlayFor activates and runs the story, Stop cuts it off,
 * and ExpectNothingLeft then looks at the steps, the object registry, the messages and the camera.
 * ExpectNothingLeft counts on the story having been stopped first.
 */
#include <set>

#include "logic/camera/camera_shake_controller.h"
#include "story/steps/camera_steps.h"
#include "story/steps/effect_steps.h"
#include "story/steps/model_steps.h"
#include "story/steps/player_steps.h"
#include "story/steps/signal_steps.h"
#include "story/story_object_controller.h"
#include "story_world_fixture.h"

namespace StoryTest {
namespace {

using Message = ELogicalMessageType;

/// A story of every kind of step, about two seconds long, over a local player.
class EveryKind : public WorldStories {
 protected:
  EveryKind() {
    hero = core.SpawnPlayer(true, TestRealm::At(20, 20));
    // The scripts' dialogue view asks for every line, and one more, as soon as it opens.
    scripts = [this](std::string_view name, const Any& value) {
      // The view is null for a payload of another type, so only the opening of the dialogue view
      // passes the check. The dialogue step holds two lines, so the third request goes one past
      // the last, and all three are posted from inside the message that opens the view.
      const auto view = Cast<LogicSourceNotifyData6>(value.object());
      if (name != "StoryShowUI" || !view || view->mViewName != "StoryDialogueView") return;
      for (int i = 0; i < 3; ++i) Post(Message::StoryGetDialogue, "intro#" + std::to_string(view->mGUID));
    };
    AddStory("intro", Steps());
  }

  // GUIDs run from 1 in the order of the calls, so a step's GUID is its index in m_steps plus one.
  // Steps relies on this where one step has to name another.
  template <class T, class F>
  Ref<T> Make(float start, F&& fill) {
    const Ref<T> step = Step<T>(++m_lastGuid, start);
    fill(*step);
    m_steps.push_back(step);
    return step;
  }

  std::vector<Ref<Script_BaseData>> Steps() {
    // The client id the created model will get: table id 2001 times 100000, plus the model's GUID
    // 1. The steps that act on the model use it, so it has to change together with the creation
    // step.
    const uint64_t npc = 200100001;
    Make<Script_ShieldData>(0.f, [](Script_ShieldData& step) { step.mUI = false; });
    Make<Script_PlayerClickData>(0.f, [](auto&) {});
    Make<Script_CameraControlData>(0.f, [](Script_CameraControlData& step) {
      step.mPathList = New<List<Vector3>>(std::vector<Vector3>{{0, 10, 0}, {10, 10, 0}, {10, 10, 10}});
      step.mDuration = 1.f;
      step.mLoopType = Logic::Others::Path::PathLoopType::Once;
    });
    Make<Script_ModelCreateData>(0.f, [](Script_ModelCreateData& step) {
      const auto model = New<StoryModelCreateData>();
      model->mGUID = 1;
      model->set_mModelTableID(2001);
      model->mPos = TestRealm::At(24, 20);
      step.mModelDataList->Add(model);
    });
    Make<Script_ModelActionData>(0.1f, [&](Script_ModelActionData& step) {
      step.set_mModelGameID(npc);
      const auto action = New<StoryModelActionData>();
      action->mActionName = "talk";
      action->mSoundID = 3;
      step.mActionList->Add(action);
    });
    Make<Script_ModelBubbleData>(0.1f, [&](Script_ModelBubbleData& step) {
      const auto bubble = New<StoryModelBubbleData>();
      bubble->mModelGameID = npc;
      bubble->mBubbleText = "hi";
      step.mStoryModelBubbleDataList->Add(bubble);
    });
    Make<Script_ModelEffectData>(0.1f, [&](Script_ModelEffectData& step) {
      step.mModelGameID = npc;
      step.mEffectName = "glow.ab";
      step.mSubName = "Hand";
      step.mDuration = 1.f;
    });
    Make<Script_ModelMoveData>(0.2f, [&](Script_ModelMoveData& step) {
      const auto move = New<StoryModelMoveData>();
      move->mModelGameID = npc;
      move->mAspectY = 90.f;
      move->mPath = New<List<Vector3>>(std::vector{TestRealm::At(24, 20), TestRealm::At(25, 20)});
      step.mStoryModelMoveDataList->Add(move);
    });
    Make<Script_ModelJumpData>(0.6f, [&](Script_ModelJumpData& step) {
      step.mModelGameID = npc;
      for (const float x : {26.f, 27.f}) {
        const auto jump = New<StoryModelJumpData>();
        jump->mPos = TestRealm::At(x, 20);
        jump->mJumpTime = 0.25f;
        step.mStoryModelJumpDataList->Add(jump);
      }
    });
    Make<Script_PlayEffectData>(0.1f, [](Script_PlayEffectData& step) {
      step.mStoryName = "intro";
      step.set_mEffectName("flame.ab");
      // A duration of -1 makes the effect last, so it does not run out while the tween below moves
      // it.
      step.mDuration = -1.f;
      step.mPos = {20, 3, 20};
    });
    // Must be taken right after the effect step is made, while m_lastGuid is still that step's
    // GUID. It is the tenth step, which gives 100010; a step made in between would shift the id
    // away from the effect.
    const uint64_t effectId = 100000 + m_lastGuid;
    Make<Script_ModelTweenData>(0.1f, [&](Script_ModelTweenData& step) {
      step.mEStoryModelType = EStoryModelType::Effect;
      step.mStoryName = "intro";
      step.mModelGameID = effectId;
      step.mAllTime = 0.5f;
      step.mPath = New<List<Vector3>>(std::vector<Vector3>{{20, 3, 20}, {22, 3, 20}, {22, 3, 22}});
    });
    Make<Script_PlayLineEffectData>(0.1f, [&](Script_PlayLineEffectData& step) {
      step.mReleaserGUID = npc;
      step.mTargetPoint = {30, 3, 30};
      step.mSpeed = 20.f;
      step.mEffectName = "beam.ab";
    });
    Make<Script_DialogueData>(0.2f, [](Script_DialogueData& step) {
      step.mStoryName = "intro";
      for (const char* text : {"one", "two"}) {
        const auto line = New<StoryDialogueData>();
        line->mStrDialogue = text;
        line->mSoundID = 8;
        step.mDialogueList->Add(line);
      }
    });
    Make<Script_WaitEventData>(0.2f, [](Script_WaitEventData& step) {
      step.mStoryName = "intro";
      step.mWaitEventName = "door";
    });
    // The jump step itself takes the next GUID, so plus two names the step behind it: with
    // m_lastGuid at 14, the jump is 15 and its target 16. The jump therefore skips nothing, and
    // the later steps still get their turn.
    const int skipTo = m_lastGuid + 2;
    Make<Script_JumpData>(0.f, [&](Script_JumpData& step) {
      step.mStoryName = "intro";
      step.mJumpGUID = skipTo;
    });
    Make<Script_EyeData>(0.f, [](auto&) {});
    Make<Script_BossComeData>(0.f, [](Script_BossComeData& step) { step.mBossEnglishName = "Ogre"; });
    Make<Script_SoundData>(0.f, [](Script_SoundData& step) { step.mSoundID = 5; });
    Make<Script_PlayerAutoTaskData>(0.f, [](auto&) {});
    Make<Script_PlayerTransferData>(0.f, [](auto&) {});
    Make<Script_PlayerLockActionData>(0.f, [](Script_PlayerLockActionData& step) { step.mIsLock = true; });
    // The second step of this kind, with mIsLock left at its default; it is why 29 steps make 28
    // kinds.
    Make<Script_PlayerLockActionData>(0.f, [](auto&) {});
    Make<Script_PlayerMoveData>(0.f, [](Script_PlayerMoveData& step) { step.mTargetPos = TestRealm::At(21, 20); });
    Make<Script_PlayerAspectData>(0.f, [](Script_PlayerAspectData& step) { step.mAspect = {0, 30, 0}; });
    Make<Script_PlayerActionData>(0.f, [](Script_PlayerActionData& step) { step.mActionName = "sit"; });
    Make<Script_CameraLockAngleData>(0.f, [](Script_CameraLockAngleData& step) { step.mIsLockAngle = true; });
    Make<Script_CameraShakerData>(0.f, [](Script_CameraShakerData& step) { step.mTotalTime = 0.2f; });
    Make<Script_CameraResetData>(0.1f, [](auto&) {});
    // Comes last, because the model steps above need the model to be there.
    Make<Script_ModelDestoryData>(0.5f, [&](Script_ModelDestoryData& step) {
      const auto entry = New<StoryModelDestoryData>();
      entry->mModelGameID = npc;
      step.mStoryModelDestoryDataList->Add(entry);
    });
    m_effectId = effectId;
    return m_steps;
  }

  /// Plays the story for at most that many frames, the scripts sending the awaited event every frame. True when it
  /// ended by itself.
  bool PlayFor(int frames) {
    Activate("intro");
    // With frames at 0 the story is activated and no frame runs, so the caller's stop comes before
    // the first one. The event is sent again before each frame because it counts only while the
    // wait step is waiting.
    for (int frame = 0; frame < frames && Running(); ++frame) {
      Post(Message::StoryWaitEvent, "door");
      core.RunFrames(1);
    }
    return !Running();
  }

  /// No step holds a timer or is in a run, nothing answers the story's messages, no flight moves the camera, and the
  /// story's effects are forgotten. True when the stop caught the wait waiting.
  bool ExpectNothingLeft(int frames) {
    SCOPED_TRACE(testing::Message() << "stopped after " << frames << " frames");
    EXPECT_FALSE(Running());
    for (const Ref<Script_BaseData>& step : m_steps) {
      EXPECT_FALSE(step->m_CustomTimer) << "step " << step->mGUID;
      EXPECT_FALSE(step->inRun()) << "step " << step->mGUID;
    }
    EXPECT_TRUE(StoryObjectController::Instance().FindObjectByGUID("intro", m_effectId).empty());

    // A wait that the stop caught waiting still hears its event, once: it finishes, and asks for its story to go on,
    // which nobody answers now. The same event among the pokes below finds nobody waiting.
    const Ref<Script_BaseData> wait = WaitStep();
    // Read before the event is posted, since the event finishes the wait and would change the
    // answer.
    const bool waiting = wait->mIsActive && !wait->mIsHaveExecute;
    // Drops what the run itself logged, so the comparison below sees only what this one event
    // causes.
    Heard();
    Post(Message::StoryWaitEvent, "door");
    // The scripts hear the event after the client's own listeners.
    std::vector<std::string> expected = {"StoryWaitEvent door"};
    // The wait answers while the event is still being delivered, so its StoryContinue reaches the
    // scripts before the event does.
    if (waiting) expected.insert(expected.begin(), "StoryContinue intro");
    EXPECT_EQ(Heard(), expected);
    // The GUIDs belong to real steps: 29 is the last, 13 the dialogue and 5 the model action.
    // Silence therefore cannot be put down to an unknown id, but a reordering of Steps has to
    // carry the 13 along.
    const std::vector<std::pair<Message, std::string>> pokes = {
        {Message::StoryWaitEvent, "door"},       {Message::StoryCmdExe, "intro|" + std::to_string(m_lastGuid)},
        {Message::StoryGetDialogue, "intro#13"}, {Message::StoryJumpCmd, "intro#5"},
        {Message::StoryPause, "intro"},          {Message::StoryContinue, "intro"}};
    for (const auto& [message, payload] : pokes) Post(message, payload);
    EXPECT_EQ(Heard().size(), pokes.size());  // each is heard by the scripts, and answered by nobody

    // The follow camera is paused so that it cannot be what moves the node. A flight still running
    // would pull the camera off this arbitrary point within the two frames.
    if (const Ref<ThirdPersonCamera> follow = ThirdPersonCamera::Instance()) follow->Pause();
    camera->node().set_position({-7, 7, -7});
    core.RunFrames(2);
    ExpectNear(camera->node().position(), {-7, 7, -7});
    return waiting;
  }

  // The search result is dereferenced unchecked, so m_steps must hold a wait step; Steps adds
  // exactly one.
  Ref<Script_BaseData> WaitStep() const {
    return *std::ranges::find(m_steps, EScriptType::WaitEvent, &Script_BaseData::kind);
  }

  Ref<PlayerObject> hero;
  std::vector<Ref<Script_BaseData>> m_steps;
  int m_lastGuid = 0;
  uint64_t m_effectId = 0;
};

TEST_F(EveryKind, AStoryStoppedAtAnyFrameLeavesNothingBehindAndPlaysAgainToItsEnd) {
  std::set<EScriptType> kinds;
  for (const Ref<Script_BaseData>& step : m_steps) kinds.insert(step->kind());
  // A kind dropped from Steps fails here instead of quietly narrowing the test.
  ASSERT_EQ(kinds.size(), 28u);
  int frames = 0;
  int caughtWaiting = 0;
  // The frame budget grows by one each round. If the story needed 120 frames, the rounds would run
  // from 0 to 120 and leave the counter at 121.
  for (bool ended = false; !ended; ++frames) {
    ended = PlayFor(frames);
    Stop();
    caughtWaiting += ExpectNothingLeft(frames);
    // A leftover would probably show up again in later rounds, so the first failing one ends the
    // test.
    if (HasFailure()) return;
  }
  // These two keep the loop from passing on too little: the story must last long enough to be
  // stopped at many points, and at least one stop must catch the wait step waiting.
  EXPECT_GT(frames, 40);
  EXPECT_GT(caughtWaiting, 0);
  Heard();
  // After all the interrupted runs, the same step objects must still play through. The 1000 is
  // only a ceiling, as PlayFor returns once the story ends.
  EXPECT_TRUE(PlayFor(1000));
  for (const Ref<Script_BaseData>& step : m_steps) EXPECT_TRUE(step->mIsHaveExecute) << "step " << step->mGUID;
  EXPECT_THAT(Heard(), testing::Contains("StoryStop intro"));
}

}  // namespace
}  // namespace StoryTest
