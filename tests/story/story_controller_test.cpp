#include <algorithm>

#include "story/story_controller.h"

#include "story/story_object_controller.h"
#include "story_fixture.h"

namespace StoryTest {
namespace {

using testing::ElementsAre;
using Message = ELogicalMessageType;

class Controller : public Stories {
 protected:
  /// A story whose only step never finishes by itself.
  Ref<StoryData> Endless(const std::string& name, const std::string& eventName = "") {
    return AddStory(name, {New<TimedStep>(1, 0.f, 1e9f)}, eventName);
  }
  bool Running(const std::string& name) const { return controller.FindRunning(name) != nullptr; }
};

TEST_F(Controller, ActivationStartsAStoryWithoutATriggerEventAndTakesThePlayerTableId) {
  Endless("intro");
  Endless("door", "OnDoor");
  Activate("intro#1001");
  EXPECT_TRUE(Running("intro"));
  EXPECT_EQ(controller.mPlayerTableID(), 1001);

  Activate("door");
  EXPECT_TRUE(controller.FindStory("door")->mIsActive);
  EXPECT_FALSE(Running("door"));
  EXPECT_EQ(controller.mPlayerTableID(), 1001);

  Activate("nobody#7");
  EXPECT_EQ(controller.mPlayerTableID(), 7);
  // A file may hold a story without a name; an activation without one names no story, not that one.
  Endless("", "OnNothing");
  Activate("#8");
  EXPECT_EQ(controller.mPlayerTableID(), 8);
  EXPECT_FALSE(controller.FindStory("")->mIsActive);
  EXPECT_THAT(Heard(), testing::Contains("StoryStart intro").Times(1));

  controller.StartPlayStoryByName("door");
  controller.StartPlayStoryByName("door");
  EXPECT_TRUE(Running("door"));
  EXPECT_EQ(controller.mCurExeStoryDic()->Count(), 2);
  EXPECT_THAT(Heard(), ElementsAre("StoryStart door"));
}

TEST_F(Controller, AStoryPlaysOncePerActivation) {
  Endless("never");
  controller.StartPlayStoryByName("never");
  EXPECT_FALSE(Running("never"));

  AddStory("short", {New<TimedStep>(1, 0.f)});
  Activate("short");
  core.RunFrames(3);
  EXPECT_FALSE(Running("short"));
  controller.StartPlayStoryByName("short");
  EXPECT_FALSE(Running("short"));
  Activate("short");
  EXPECT_TRUE(Running("short"));
}

TEST_F(Controller, AForcedStopEndsAndClearsEveryStepOnce) {
  const auto started = New<TimedStep>(1, 0.f, 1e9f), waiting = New<TimedStep>(2, 50.f);
  AddStory("intro", {started, waiting});
  Activate("intro");
  core.RunFrames(2);
  Heard();
  Post(Message::StoryForceStop, "intro");
  Post(Message::StoryForceStop, "intro");
  EXPECT_THAT(Heard(), ElementsAre("StoryStop intro", "StoryForceStop intro", "StoryForceStop intro"));
  EXPECT_FALSE(Running("intro"));
  EXPECT_FALSE(controller.FindStory("intro")->mIsActive);
  EXPECT_EQ(started->clears, 1);
  EXPECT_EQ(waiting->clears, 1);
  EXPECT_FALSE(started->m_CustomTimer);
}

// The entry is in the running map before StoryStart goes out: a listener's stop takes effect, and a listener's start
// finds the story running instead of starting it again and again.
TEST_F(Controller, StoryStartListenersMayStopOrStartTheStory) {
  Endless("intro");
  int starts = 0;
  const LogicalMessageNotifyCallback restart = [&](const Any&, const Any&) {
    if (++starts < 5) controller.StartPlayStoryByName("intro");
  };
  LogicalMessageNotify::Instance().AddNotify(Message::StoryStart, restart);
  Activate("intro");
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(Running("intro"));
  LogicalMessageNotify::Instance().RemoveNotify(Message::StoryStart, restart);

  Endless("door");
  const LogicalMessageNotifyCallback stop = [&](const Any& value, const Any&) {
    controller.StopPlayStoryByName(value.text());
  };
  LogicalMessageNotify::Instance().AddNotify(Message::StoryStart, stop);
  Heard();
  Activate("door");
  LogicalMessageNotify::Instance().RemoveNotify(Message::StoryStart, stop);
  // The scripts hear a message after the client's listeners, so what those post comes first.
  EXPECT_THAT(Heard(), ElementsAre("StoryStop door", "StoryStart door", "StoryCompleteTaskTouch door"));
  EXPECT_FALSE(Running("door"));
  core.RunFrames(2);
  EXPECT_THAT(Heard(), ElementsAre("StoryCmdExe intro|1", "StoryShowUI"));  // only the other story
}

TEST_F(Controller, AStopKeepsTheRunThatAStoryStopListenerStarted) {
  Endless("intro");
  bool again = true;
  scripts = [&](std::string_view name, const Any&) {
    if (name == "StoryStop" && std::exchange(again, false)) Activate("intro");
  };
  Activate("intro");
  const Ref<StoryEntry> first = controller.FindRunning("intro");
  controller.StopPlayStoryByName("intro");

  const Ref<StoryEntry> second = controller.FindRunning("intro");
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->running());
  EXPECT_FALSE(first->running());
}

TEST_F(Controller, AListenerThatHearsTheEndBeforeTheControllerMayPlayTheStoryAgain) {
  // Listeners added after the controller's hear a message before it does, while the ended run is still on the map.
  AddStory("intro", {New<TimedStep>(1, 0.f)});
  int ends = 0;
  const LogicalMessageNotifyCallback again = [&](const Any&, const Any&) {
    if (++ends == 1) Activate("intro");
  };
  LogicalMessageNotify::Instance().AddNotify(Message::StoryStop, again);
  Heard();
  Activate("intro");
  core.RunFrames(6);
  LogicalMessageNotify::Instance().RemoveNotify(Message::StoryStop, again);
  EXPECT_EQ(ends, 2);
  const std::vector<std::string> heard = Heard();
  EXPECT_EQ(std::ranges::count(heard, "StoryStart intro"), 2);
  EXPECT_FALSE(Running("intro"));
}

TEST_F(Controller, ReleaseEndsTheRunningStoriesAndInitStartsAfresh) {
  const auto step = New<TimedStep>(1, 0.f, 1e9f);
  AddStory("intro", {step});
  Activate("intro");
  core.RunFrames(2);
  const Ref<StoryEntry> entry = controller.FindRunning("intro");
  Heard();
  controller.Release();
  EXPECT_THAT(Heard(), ElementsAre("StoryStop intro"));
  EXPECT_FALSE(entry->running());
  EXPECT_FALSE(step->m_CustomTimer);
  const size_t turns = step->executions.size();
  core.RunFrames(3);
  EXPECT_EQ(step->executions.size(), turns);
  Post(Message::StoryPause, "intro");
  EXPECT_FALSE(entry->paused());

  controller.Init();
  EXPECT_EQ(controller.mStoryDataDic()->Count(), 0);
  Activate("intro");
  EXPECT_EQ(controller.mCurExeStoryDic()->Count(), 0);
}

// A stop at any frame of a run, then a replay, leaves no timer or subscription of the stopped run behind.
TEST_F(Controller, AStopAtAnyFrameLeavesNothingOfTheRunBehind) {
  std::vector<Ref<TimedStep>> steps;
  for (int i = 0; i < 4; ++i) steps.push_back(New<TimedStep>(i + 1, 0.1f * i, 0.05f));
  AddStory("intro", {steps.begin(), steps.end()});
  for (int frames = 0; frames < 16; ++frames) {
    Activate("intro");
    const Ref<StoryEntry> entry = controller.FindRunning("intro");
    core.RunFrames(frames);
    Heard();
    const bool wasRunning = entry->running();  // the run may have ended by itself
    Post(Message::StoryForceStop, "intro");
    EXPECT_EQ(std::ranges::count(Heard(), "StoryStop intro"), wasRunning ? 1 : 0) << frames;
    core.RunFrames();
    for (const Ref<TimedStep>& step : steps) {
      EXPECT_FALSE(step->m_CustomTimer) << frames;
      for (const Ref<CustomTimer>& timer : step->timers) EXPECT_TRUE(!timer || timer->isDestory) << frames;
    }
    Post(Message::StoryPause, "intro");
    EXPECT_FALSE(entry->paused()) << frames;
    EXPECT_FALSE(Running("intro"));
  }
  // The last replay plays to its end.
  Activate("intro");
  core.RunSeconds(1.f);
  EXPECT_THAT(Heard(), testing::Contains("StoryStop intro").Times(1));
}

TEST_F(Controller, StoryObjectsAreFiledPerStoryUntilItStartsOrStops) {
  StoryObjectController& objects = StoryObjectController::Instance();
  objects.AddObject("intro", 5, Any(1));
  objects.AddObject("intro", 5, Any(2));
  objects.AddObject("outro", 5, Any(3));
  objects.AddObject("", 6, Any(4));
  objects.AddObject("intro", 6, Any());
  EXPECT_EQ(objects.FindObjectByGUID("intro", 5), Any(1));
  EXPECT_EQ(objects.FindObjectByGUID("outro", 5), Any(3));
  EXPECT_TRUE(objects.FindObjectByGUID("intro", 6).empty());
  EXPECT_TRUE(objects.FindObjectByGUID("", 6).empty());

  Post(Message::StoryStop, "intro");
  EXPECT_TRUE(objects.FindObjectByGUID("intro", 5).empty());
  EXPECT_EQ(objects.FindObjectByGUID("outro", 5), Any(3));
  // What an earlier run filed may since have been handed out again: a new run starts with nothing.
  Post(Message::StoryStart, "outro");
  EXPECT_TRUE(objects.FindObjectByGUID("outro", 5).empty());
}

}  // namespace
}  // namespace StoryTest
