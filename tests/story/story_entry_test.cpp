#include "story/story_entry.h"

#include "engine/scene/time.h"
#include "story/steps/signal_steps.h"
#include "story_fixture.h"

namespace StoryTest {
namespace {

using testing::ElementsAre;
using Message = ELogicalMessageType;

constexpr float kStep = TestEngine::kStep;

class RunningStory : public Stories {
 protected:
  Ref<TimedStep> Step(int guid, float start, float length = 0.f) { return New<TimedStep>(guid, start, length); }

  /// Activates a story without a trigger event, which starts it at once.
  void Play(const std::string& name) { Activate(name); }
  bool Running(const std::string& name) const { return controller.FindRunning(name) != nullptr; }
};

TEST_F(RunningStory, StartsOneDueStepAFrameInFileOrderAndEndsWhenAllHaveFinished) {
  const auto a = Step(1, 0.f), b = Step(2, 0.f), c = Step(3, 0.f, 0.5f);
  AddStory("intro", {a, b, c});
  Play("intro");
  // The scripts hear a message after the client's listeners, so what those post comes first.
  EXPECT_THAT(Heard(), ElementsAre("StoryStart intro", "StoryCompleteTaskTouch intro"));

  core.RunFrames(3);
  EXPECT_THAT(Heard(), ElementsAre("StoryCmdExe intro|1", "StoryCmdExe intro|2", "StoryCmdExe intro|3", "StoryShowUI"));
  // A step's first turn comes in the frame it starts, at 0 s.
  EXPECT_THAT(a->executions, ElementsAre(0.f));
  EXPECT_EQ(c->executions.front(), 0.f);

  core.RunSeconds(0.5f + kStep);
  EXPECT_THAT(Heard(), ElementsAre("StoryStop intro"));
  EXPECT_FALSE(Running("intro"));
  EXPECT_FALSE(controller.FindStory("intro")->mIsActive);
  for (const Ref<TimedStep>& step : {a, b, c}) {
    EXPECT_EQ(step->ends, 2);  // once on finishing, once at the story's end
    EXPECT_EQ(step->clears, 1);
    EXPECT_FALSE(step->m_CustomTimer);
  }
}

TEST_F(RunningStory, AStepNotYetDueHoldsBackTheStepsAfterIt) {
  const auto middle = Step(2, 5.f), late = Step(3, 1.f);
  AddStory("intro", {Step(1, 0.f), middle, late});
  Play("intro");
  core.RunSeconds(4.f);
  EXPECT_TRUE(late->executions.empty());
  core.RunSeconds(1.f + 2 * kStep);
  ASSERT_EQ(late->executions.size(), 1u);
  EXPECT_NEAR(late->m_StartExeTime - middle->m_StartExeTime, kStep, 1e-4);
}

TEST_F(RunningStory, ContinueRestartsTheClockFromZero) {
  const auto later = Step(2, 5.f);
  AddStory("intro", {Step(1, 0.f), later});
  Play("intro");
  core.RunSeconds(3.f);
  Post(Message::StoryPause, "other");
  EXPECT_FALSE(controller.FindRunning("intro")->paused());
  Post(Message::StoryPause, "intro");
  core.RunSeconds(10.f);
  EXPECT_TRUE(later->executions.empty());

  Post(Message::StoryContinue, "intro");
  const float continued = Engine::Time::time();
  core.RunSeconds(5.f + 2 * kStep);
  ASSERT_FALSE(later->executions.empty());
  EXPECT_NEAR(later->m_StartExeTime - continued, 5.f, 2 * kStep);
}

TEST_F(RunningStory, AJumpPassesOverTheStepsBeforeItsTargetAndKeepsTheSpacingAfterIt) {
  std::vector<Ref<TimedStep>> steps;
  for (int i = 0; i < 6; ++i) steps.push_back(Step(10 + i, 100.f + 10.f * i));
  // The file's kind need not match the class: the class's own clearing runs.
  steps[1]->mEType = EScriptType::Sound;
  const auto camera = New<TimedStep>(11, 110.f, 0.f, EScriptType::CameraControl);
  camera->mEType = EScriptType::Sound;
  steps[1] = camera;
  AddStory("intro", {steps.begin(), steps.end()});
  Play("intro");
  core.RunFrames(2);

  Post(Message::StoryJumpCmd, "other#13");
  Post(Message::StoryJumpCmd, "intro#99");
  EXPECT_FALSE(steps[0]->mIsActive);
  Post(Message::StoryJumpCmd, "intro#13.0");  // scripts may send the id as a float
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(steps[i]->mIsActive && steps[i]->mIsHaveExecute) << i;
    EXPECT_TRUE(steps[i]->executions.empty()) << i;
    EXPECT_EQ(steps[i]->clearAlls, 1) << i;
  }
  EXPECT_EQ(steps[3]->clearAlls, 0);
  Heard();
  core.RunFrames();
  EXPECT_THAT(Heard(), ElementsAre("StoryCmdExe intro|13"));
  const float target = steps[3]->m_StartExeTime;
  core.RunSeconds(10.f + 2 * kStep);
  EXPECT_THAT(Heard(), ElementsAre("StoryCmdExe intro|14"));
  EXPECT_NEAR(steps[4]->m_StartExeTime - target, 10.f, 2 * kStep);
}

// A skip that comes once the story has reached the step it leads to, as a press late in the story's last second may,
// leads nowhere: the story goes on from where it stands, and what the steps before the target show stays. A jump back
// set the clock back to the target's start, so that the steps after it came late, and took away again what the earlier
// steps had put on the screen.
TEST_F(RunningStory, AJumpToAStepAlreadyStartedLeadsNowhere) {
  const auto camera = New<TimedStep>(1, 0.f, 0.f, EScriptType::CameraControl);
  const auto target = Step(2, 1.f), later = Step(3, 1.5f);
  AddStory("intro", {camera, target, later});
  Play("intro");
  core.RunSeconds(1.f + 2 * kStep);
  ASSERT_TRUE(target->mIsActive);
  const float clock = controller.FindRunning("intro")->clock();

  Post(Message::StoryJumpCmd, "intro#2");
  EXPECT_NEAR(controller.FindRunning("intro")->clock(), clock, 1e-4) << "the clock went back";
  EXPECT_EQ(camera->clearAlls, 0);
  core.RunSeconds(0.5f);
  ASSERT_FALSE(later->executions.empty());
  EXPECT_NEAR(later->m_StartExeTime - target->m_StartExeTime, 0.5f, 2 * kStep);
}

TEST_F(RunningStory, AStoryWithoutStepsHidesTheSkipViewAndEndsOnItsFirstTick) {
  AddStory("empty", {});
  Play("empty");
  Heard();
  core.RunFrames();
  EXPECT_THAT(Heard(), ElementsAre("StoryShowUI", "StoryStop empty"));
}

TEST_F(RunningStory, HandsOutDialogueLinesToTheStoryThatAsks) {
  const auto dialogue = New<Script_DialogueData>();
  dialogue->mGUID = 7;
  for (auto [sound, text] : {std::pair{7, "Hello"}, std::pair{0, "Bye"}}) {
    const auto line = New<StoryDialogueData>();
    line->mSoundID = sound;
    line->mDelay = 0.5f;
    line->mStrDialogue = text;
    dialogue->mDialogueList->Add(line);
  }
  AddStory("talk", {Step(1, 0.f), dialogue});
  std::vector<std::string> lines;
  const LogicalMessageNotifyCallback listen = [&](const Any& value, const Any&) {
    const auto record = value.AsObject<LogicSourceNotifyData9>();
    lines.push_back(fmt::format("{} {} {}", record->mStoryName, record->mFlag, record->mStrDialogue));
  };
  LogicalMessageNotify::Instance().AddNotify(Message::StoryDialogueData, listen);
  Play("talk");
  core.RunFrames(3);
  Heard();

  Post(Message::StoryGetDialogue, "talk#1");  // not a dialogue step
  Post(Message::StoryGetDialogue, "other#7");
  EXPECT_TRUE(lines.empty());
  for (int i = 0; i < 3; ++i) Post(Message::StoryGetDialogue, "talk#7.0");
  EXPECT_THAT(lines, ElementsAre("talk 1 Hello", "talk 1 Bye", "talk 0 "));
  EXPECT_THAT(Heard(), ElementsAre("StoryGetDialogue talk#1", "StoryGetDialogue other#7", "StorySound 7|0.5",
                                   "StoryDialogueData", "StoryGetDialogue talk#7.0", "StoryDialogueData",
                                   "StoryGetDialogue talk#7.0", "StoryDialogueData", "StoryGetDialogue talk#7.0"));
  EXPECT_TRUE(dialogue->mIsHaveExecute);
  LogicalMessageNotify::Instance().RemoveNotify(Message::StoryDialogueData, listen);
}

// The timer service drops a removed timer only at its next pass, so one removed during a pass still fires in it.
// A story stopped there must neither tick nor run a step again, nor end twice.
TEST_F(RunningStory, AStoryStoppedFromAStepNoticeTicksNoMoreAndEndsOnce) {
  const auto first = Step(1, 0.f, 100.f), second = Step(2, 0.f);
  AddStory("intro", {first, second});
  const LogicalMessageNotifyCallback stop = [&](const Any& value, const Any&) {
    if (value.text() == "intro|1") controller.StopPlayStoryByName("intro");
  };
  LogicalMessageNotify::Instance().AddNotify(Message::StoryCmdExe, stop);
  Play("intro");
  core.RunFrames(5);
  LogicalMessageNotify::Instance().RemoveNotify(Message::StoryCmdExe, stop);

  EXPECT_THAT(Heard(), ElementsAre("StoryStart intro", "StoryCompleteTaskTouch intro", "StoryStop intro",
                                   "StoryCmdExe intro|1"));
  EXPECT_TRUE(first->executions.empty());
  EXPECT_FALSE(second->mIsActive);
  EXPECT_FALSE(Running("intro"));
}

TEST_F(RunningStory, AStepEndedInTheTimerPassGetsNoFurtherTurn) {
  // A timer ahead of the story's in the pass stops the story, whose steps' timers come behind it.
  bool armed = false;
  const Ref<CustomTimer> stopper = CustomTimerController::Instance().AddListener(
      [&](auto&, auto&) {
        if (std::exchange(armed, false)) controller.StopPlayStoryByName("intro");
      },
      {}, 0.f);
  const auto first = Step(1, 0.f, 100.f), second = Step(2, 0.f, 100.f);
  AddStory("intro", {first, second});
  Play("intro");
  core.RunFrames(3);
  ASSERT_EQ(second->executions.size(), 2u);
  armed = true;
  core.RunFrames(3);
  EXPECT_EQ(first->executions.size(), 3u);
  EXPECT_EQ(second->executions.size(), 2u);
  EXPECT_THAT(Heard(), testing::Contains("StoryStop intro").Times(1));
  CustomTimerController::Instance().RemoveListener(stopper);
}

TEST_F(RunningStory, AStoryWhoseStepListTheScriptsTookAwayWaitsAndCanStillBeStopped) {
  const auto first = Step(1, 0.f, 100.f);
  const Ref<StoryData> story = AddStory("intro", {first, Step(2, 0.f)});
  Play("intro");
  core.RunFrames(2);
  story->mStoryDataList = nullptr;
  Heard();
  core.RunFrames(3);
  EXPECT_TRUE(Heard().empty());
  EXPECT_TRUE(Running("intro"));

  controller.StopPlayStoryByName("intro");
  EXPECT_THAT(Heard(), ElementsAre("StoryStop intro"));
  EXPECT_FALSE(Running("intro"));
}

}  // namespace
}  // namespace StoryTest
