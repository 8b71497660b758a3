#include <algorithm>
#include <cmath>

#include "logic/camera/camera_shake_controller.h"
#include "story/steps/camera_steps.h"
#include "story/steps/player_steps.h"
#include "story/steps/signal_steps.h"
#include "story_world_fixture.h"
#include "world/camera/camera_gestures.h"
#include "world/camera/third_person_camera.h"

namespace StoryTest {
namespace {

using testing::ElementsAre;
using Message = ELogicalMessageType;
using Logic::Others::Path::PathLoopType;

constexpr float kStep = TestEngine::kStep;

// ----- Camera

class CameraSteps : public WorldStories {
 protected:
  Ref<Script_CameraControlData> Flight(std::vector<Vector3> points, float duration, PathLoopType loop) {
    const auto step = Step<Script_CameraControlData>(1);
    step->mPathList = New<List<Vector3>>(std::move(points));
    step->mDuration = duration;
    step->mLoopType = loop;
    step->mLookType = Logic::Others::Path::PathLookType::Fixed;
    return step;
  }
  Engine::Node& Eye() const { return camera->node(); }
};

TEST_F(CameraSteps, AOnceFlightCarriesTheCameraAndFinishesTheStoryWhenItLands) {
  const auto flight = Flight({{0, 10, 0}, {10, 10, 0}, {20, 10, 0}}, 1.f, PathLoopType::Once);
  flight->mDelay = 0.5f;
  Play({flight});
  core.RunSeconds(0.5f + 0.5f);
  EXPECT_GT(Eye().position().x, 1.f);
  EXPECT_LT(Eye().position().x, 19.f);
  EXPECT_TRUE(Running());
  core.RunSeconds(0.5f + 3 * kStep);
  EXPECT_FALSE(Running());
  // Nothing moves the camera once the flight is over.
  Eye().set_position({-5, 1, -5});
  core.RunFrames(3);
  ExpectNear(Eye().position(), {-5, 1, -5});
}

TEST_F(CameraSteps, AFlightOfNoDurationCutsTheCameraToItsStartFacingAlongIt) {
  const auto cut = Flight({{4, 3, 0}, {4, 3, 10}}, 0.f, PathLoopType::Once);
  cut->mLookType = Logic::Others::Path::PathLookType::FollowPath;
  cut->mDelay = 0.25f;
  Play({cut});
  core.RunSeconds(0.25f + 3 * kStep);
  ExpectNear(Eye().position(), {4, 3, 0});
  ExpectNear(Eye().forward(), {0, 0, 1});
  EXPECT_TRUE(cut->mIsHaveExecute);
}

// A flight that looks at a model faces it from where it carries the camera, from its first frame: it turned the camera
// towards the model from where the camera had stood before each move, which at the cut to the flight's first point was
// the follow camera's place, so that a story's first shot showed a frame of whatever lay the other way.
TEST_F(CameraSteps, AFlightThatLooksAtAModelFacesItFromWhereItCarriesTheCameraFromItsFirstFrame) {
  const Ref<NpcObject> elder = Npc(77, {30, 2, 0});
  Eye().set_position({-40, 5, 60});
  const auto flight = Flight({{0, 10, -20}, {0, 10, 20}}, 2.f, PathLoopType::Once);
  flight->mLookType = Logic::Others::Path::PathLookType::LookAt;
  flight->mModelGameID = 77;
  Play({flight});
  const Vector3 target = elder->RenderGameObject()->position();
  int moved = 0;
  for (int frame = 0; frame < 8; ++frame) {
    core.RunFrames(1);
    if (Vector3::Distance(Eye().position(), {-40, 5, 60}) < 1e-3f) continue;
    ++moved;
    ExpectNear(Eye().forward(), (target - Eye().position()).normalized(), 1e-3f);
  }
  EXPECT_GT(moved, 4);
}

TEST_F(CameraSteps, ALoopingFlightStopsWithItsStoryAndWithAJumpPastIt) {
  for (const bool byJump : {false, true}) {
    const auto loop = Flight({{0, 10, 0}, {10, 10, 0}}, 1.f, PathLoopType::Loop);
    Play({loop, Step<Script_SoundData>(2, 60.f)});
    core.RunSeconds(0.5f);
    if (byJump) {
      Post(Message::StoryJumpCmd, "intro#2.0");
    } else {
      Stop();
    }
    core.RunFrames(2);
    Eye().set_position({-5, 1, -5});
    core.RunSeconds(0.5f);
    ExpectNear(Eye().position(), {-5, 1, -5});
    Stop();
  }
}

TEST_F(CameraSteps, WithoutAMainCameraAFlightFinishesAtOnce) {
  camera->node().set_tag("Untagged");
  Play({Flight({{0, 10, 0}, {10, 10, 0}}, 5.f, PathLoopType::Once)});
  core.RunFrames(3);
  EXPECT_FALSE(Running());
}

class FollowCameraSteps : public CameraSteps {
 protected:
  FollowCameraSteps() {
    ThirdPersonCameraOffset::GetUiCamera = [this] { return camera; };
    hero = core.SpawnPlayer(true, TestRealm::At(50, 50));
    core.RunSeconds(0.5f);
    home = Eye().position();
  }
  ~FollowCameraSteps() override { ThirdPersonCameraOffset::GetUiCamera = nullptr; }

  /// Where the follow camera puts the camera, once it has been moved away.
  bool FollowsAfterAMove() {
    Eye().set_position(home + Vector3(30, 30, 30));
    core.RunSeconds(0.5f);
    return Vector3::Distance(Eye().position(), home) < 0.5f;
  }

  /// A story whose camera, locked by its first step, is carried 40 m up `carriedAfter` seconds in, before its second,
  /// a return of a second after a tenth's delay, begins at `returnAt`.
  void PlayAReturnFromHighUp(float returnAt = 0.5f, float carriedAfter = 0.25f) {
    const auto lock = Step<Script_CameraLockAngleData>(1);
    lock->mIsLockAngle = true;
    const auto reset = Step<Script_CameraResetData>(2, returnAt);
    reset->mDelay = 0.1f;
    reset->mDuration = 1.f;
    Play({lock, reset});
    core.RunSeconds(carriedAfter);
    Eye().set_position(home + Vector3(0, 40, 0));
  }

  Ref<PlayerObject> hero;
  Vector3 home;
};

TEST_F(FollowCameraSteps, AFlightPausesTheFollowCameraAndAResetOfNoDelayResumesItAtOnce) {
  const auto flight = Flight({{0, 10, 0}, {10, 10, 0}}, 0.1f, PathLoopType::Once);
  Play({flight, Step<Script_SoundData>(2, 5.f)});
  core.RunSeconds(1.f);
  EXPECT_FALSE(FollowsAfterAMove());

  const auto reset = Step<Script_CameraResetData>(1);
  reset->mDuration = 2.f;
  AddStory("back", {reset});
  Activate("back");
  core.RunFrames(2);
  EXPECT_TRUE(FollowsAfterAMove());
}

TEST_F(FollowCameraSteps, AResetFliesBackAndRunsToItsEndPastTheStorysEnd) {
  PlayAReturnFromHighUp();
  core.RunSeconds(0.5f);
  EXPECT_FALSE(Running());  // the reset's step finishes at once
  EXPECT_GT(Vector3::Distance(Eye().position(), home), 5.f);
  core.RunSeconds(1.f);
  ExpectNear(Eye().position(), home, 0.5f);
  EXPECT_TRUE(FollowsAfterAMove());
}

/// A story, or a skip in the middle of one, may leave the camera facing anywhere: its return turns it to the follow
/// camera's view on the way, a little each frame, and it arrives facing as the follow camera has it. It flew back
/// facing where the story left it, and turned all at once as the follow camera took over.
TEST_F(FollowCameraSteps, AResetTurnsTheCameraToTheFollowCamerasViewOnTheWayBack) {
  const Vector3 followed = Eye().forward();
  PlayAReturnFromHighUp();
  Eye().set_eulerAngles({-10.f, ThirdPersonCamera::Instance()->m_fFollowEulerY + 180.f, 0.f});
  const float away = Vector3::Angle(Eye().forward(), followed);
  ASSERT_GT(away, 90.f);
  float last = away, largestTurn = 0.f, midway = NAN;
  for (float time = 0.25f; time < 2.f; time += kStep) {
    core.RunFrames();
    const float now = Vector3::Angle(Eye().forward(), followed);
    largestTurn = std::max(largestTurn, std::abs(now - last));
    last = now;
    if (std::isnan(midway) && time >= 1.1f) midway = now;
  }
  EXPECT_LT(largestTurn, 10.f) << "no turn all at once";
  EXPECT_GT(midway, 0.2f * away) << "half way back, half turned";
  EXPECT_LT(midway, 0.8f * away) << "half way back, half turned";
  EXPECT_LT(last, 0.5f) << "facing as the follow camera has it";
  ExpectNear(Eye().position(), home, 0.5f);
}

/// A jump marks the steps that it passes and sets the story's clock, and nothing more: the camera's return that it
/// leads to starts as in its turn and flies back over its delay and duration, in each run that jumps to it. A return
/// that a jump led to cut the camera home.
TEST_F(FollowCameraSteps, AResetThatAJumpLeadsToFliesBackAsInItsTurn) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    if (run == 0) {
      PlayAReturnFromHighUp(5.f);
    } else {
      Stop();
      Activate("intro");
      core.RunSeconds(0.25f);
      Eye().set_position(home + Vector3(0, 40, 0));
    }
    Post(Message::StoryJumpCmd, "intro#2");
    core.RunFrames(3);
    EXPECT_GT(Vector3::Distance(Eye().position(), home), 30.f) << "cut home";
    core.RunSeconds(0.6f);
    EXPECT_GT(Vector3::Distance(Eye().position(), home), 5.f) << "half way back";
    core.RunSeconds(1.f);
    ExpectNear(Eye().position(), home, 0.5f);
  }
  EXPECT_TRUE(FollowsAfterAMove());
}

TEST_F(FollowCameraSteps, AResetPlayedAgainMidFlightTakesTheCameraOverFromTheFlightBefore) {
  PlayAReturnFromHighUp(0.25f, 0.1f);
  core.RunSeconds(0.65f);
  ASSERT_FALSE(Running());
  Activate("intro");  // the first flight lands at 1.35 s, the second leaves at 1.1 s and lands at 2.1 s
  core.RunSeconds(0.75f);
  EXPECT_GT(Vector3::Distance(Eye().position(), home), 5.f) << "the second flight is still on its way";
  core.RunSeconds(0.85f);
  ExpectNear(Eye().position(), home, 0.5f);
  EXPECT_TRUE(FollowsAfterAMove());
}

TEST_F(FollowCameraSteps, ALockPausesTheFollowCameraAndAnUnlockResumesIt) {
  const auto lock = Step<Script_CameraLockAngleData>(1);
  lock->mIsLockAngle = true;
  Play({lock, Step<Script_SoundData>(2, 5.f)});
  core.RunFrames(2);
  EXPECT_FALSE(FollowsAfterAMove());
  Stop();
  lock->mIsLockAngle = false;
  Activate("intro");
  core.RunFrames(2);
  EXPECT_TRUE(FollowsAfterAMove());
}

TEST_F(CameraSteps, AShakeDuringAnotherHasNoEffectButItsStepFinishes) {
  CameraShakeController::Instance().SetData({0.f}, {0.f}, {3.f}, {0.f}, 10.f);
  const auto shake = Step<Script_CameraShakerData>(1);
  shake->mTotalTime = 1.f;
  const auto entry = New<StoryCameraShakerData>();
  entry->mOffsetX = 7.f;
  shake->mCameraShakerDataList->Add(entry);
  Play({shake});
  core.RunFrames(3);
  EXPECT_FALSE(Running());
  Vector3 offset;
  CameraShakeController::Instance().Update(offset, nullptr);
  ExpectNear(offset, {0, 3, 0});
  CameraShakeController::Instance().Release();
}

// ----- Views and signals

using SignalSteps = WorldStories;

TEST_F(SignalSteps, ADialogueHandsOutItsLinesAndFinishesOnTheRequestAfterTheLast) {
  const auto dialogue = Step<Script_DialogueData>(7);
  dialogue->mStoryName = "intro";
  for (const auto& [speaker, sound, text] : {std::tuple(2001, 7, "hello"), std::tuple(2002, 0, "bye")}) {
    const auto line = New<StoryDialogueData>();
    line->mModelTableID = speaker;
    line->mSoundID = sound;
    line->mDelay = 0.5f;
    line->mStrDialogue = text;
    dialogue->mDialogueList->Add(line);
  }
  Play({dialogue});
  core.RunFrames(2);
  const auto views = Records<LogicSourceNotifyData6>("StoryShowUI");
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0]->mViewName, "StoryDialogueView");
  EXPECT_EQ(views[0]->mGUID, 7.f);
  Heard();

  std::vector<std::string> lines;
  for (int request = 0; request < 3; ++request) {
    EXPECT_TRUE(Running());
    Post(Message::StoryGetDialogue, "intro#7.0");  // the view sends the id back as Lua prints a float
    const auto line = Records<LogicSourceNotifyData9>("StoryDialogueData").back();
    lines.push_back(std::to_string(line->mFlag) + " " + line->mStrDialogue);
    core.RunFrames(2);
  }
  EXPECT_THAT(lines, ElementsAre("1 hello", "1 bye", "0 "));
  EXPECT_FALSE(Running());
  EXPECT_THAT(Heard(), testing::Contains("StorySound 7|0.5"));
}

TEST_F(SignalSteps, ASkipViewClosesWhenTheStepItLeadsToStarts) {
  const auto skip = Step<Script_JumpData>(1);
  skip->mStoryName = "intro";
  skip->mJumpGUID = 12;
  Play({skip, Step<Script_SoundData>(13, 60.f), Step<Script_SoundData>(12, 60.f)});
  core.RunFrames(2);
  const auto shown = Records<LogicSourceNotifyData10>("StoryShowUI");
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(shown.back()->mIsShow);
  EXPECT_EQ(shown.back()->mJumpGUID, 12);

  const auto views = [&] { return Records<LogicSourceNotifyData10>("StoryShowUI").size(); };
  const size_t before = views();
  for (const char* other : {"intro|13", "other|12", "intro|12|x", "intro|twelve"}) Post(Message::StoryCmdExe, other);
  EXPECT_EQ(views(), before);
  Post(Message::StoryCmdExe, "intro|12");
  ASSERT_EQ(views(), before + 1);
  EXPECT_FALSE(Records<LogicSourceNotifyData10>("StoryShowUI").back()->mIsShow);

  Stop();
  Post(Message::StoryCmdExe, "intro|12");
  EXPECT_EQ(views(), before + 1);  // it listens only while its story runs
}

TEST_F(SignalSteps, AWaitHoldsItsStoryUntilItsEventAndListensUntilItComesPastItsStorysEnd) {
  const auto wait = Step<Script_WaitEventData>(1);
  wait->mStoryName = "intro";
  wait->mWaitEventName = "door";
  const auto after = Step<Script_SoundData>(2, 0.5f);
  after->mSoundID = 3;
  Play({wait, after});
  core.RunFrames(2);
  EXPECT_THAT(Heard(), testing::Contains("StoryPause intro"));
  core.RunSeconds(2.f);
  Post(Message::StoryWaitEvent, "window");
  EXPECT_FALSE(wait->mIsHaveExecute);

  Post(Message::StoryWaitEvent, "door");
  EXPECT_TRUE(wait->mIsHaveExecute);
  EXPECT_THAT(Heard(), testing::Contains("StoryContinue intro"));
  Post(Message::StoryWaitEvent, "door");
  EXPECT_THAT(Heard(), testing::Not(testing::Contains("StoryContinue intro")));
  // The clock restarted: the next step is due half a second later.
  core.RunSeconds(0.25f);
  EXPECT_FALSE(after->mIsHaveExecute);
  core.RunSeconds(0.5f);
  EXPECT_FALSE(Running());

  // A run stopped while it waits still waits: the event finishes the step and continues its story, once.
  Activate("intro");
  core.RunFrames(2);
  Stop();
  Heard();
  Post(Message::StoryWaitEvent, "door");
  EXPECT_THAT(Heard(), ElementsAre("StoryContinue intro", "StoryWaitEvent door"));
  EXPECT_TRUE(wait->mIsHaveExecute);
  Post(Message::StoryWaitEvent, "door");
  EXPECT_THAT(Heard(), ElementsAre("StoryWaitEvent door"));
}

TEST_F(SignalSteps, AWaitLeftFromAStoppedRunDoesNotSpendItsEventOnTheNextRun) {
  const auto before = Step<Script_SoundData>(1);
  before->mSoundID = 3;
  const auto wait = Step<Script_WaitEventData>(2, 0.5f);
  wait->mStoryName = "intro";
  wait->mWaitEventName = "door";
  Play({before, wait});
  core.RunSeconds(1.f);
  Stop();

  // Played again, the event comes before the new run reaches the wait: the wait still holds the story then.
  Activate("intro");
  core.RunFrames(2);
  Heard();
  Post(Message::StoryWaitEvent, "door");
  EXPECT_THAT(Heard(), ElementsAre("StoryWaitEvent door"));
  core.RunSeconds(1.f);
  EXPECT_THAT(Heard(), testing::Contains("StoryPause intro"));
  EXPECT_FALSE(wait->mIsHaveExecute);
  Post(Message::StoryWaitEvent, "door");
  EXPECT_THAT(Heard(), testing::Contains("StoryContinue intro"));
}

TEST_F(SignalSteps, AJumpPastAWaitThatPausedItsStoryLeavesItPausedUntilTheEvent) {
  const auto wait = Step<Script_WaitEventData>(1);
  wait->mStoryName = "intro";
  wait->mWaitEventName = "door";
  const auto target = Step<Script_SoundData>(2, 0.5f);
  Play({wait, target});
  core.RunFrames(2);
  ASSERT_THAT(Heard(), testing::Contains("StoryPause intro"));

  Post(Message::StoryJumpCmd, "intro#2");
  core.RunSeconds(1.f);
  EXPECT_FALSE(target->mIsActive) << "a jump does not unpause";
  EXPECT_THAT(Heard(), testing::Not(testing::Contains("StoryContinue intro")));
  Post(Message::StoryWaitEvent, "door");
  EXPECT_THAT(Heard(), testing::Contains("StoryContinue intro")) << "the passed wait still listens";
  core.RunSeconds(1.f);
  EXPECT_TRUE(target->mIsHaveExecute);
  EXPECT_FALSE(Running());
}

TEST_F(SignalSteps, ViewsShieldsAndSoundsPostTheirMessagesAndFinish) {
  const auto boss = Step<Script_BossComeData>(1);
  boss->mBossEnglishName = "Ogre";
  boss->mDuraTime = 3.f;
  const auto eye = Step<Script_EyeData>(2);
  eye->mTypeValue = EEyeType::Close;
  const auto shield = Step<Script_ShieldData>(3);
  shield->mUI = false;
  const auto silent = Step<Script_SoundData>(4);
  const auto sound = Step<Script_SoundData>(5);
  sound->mSoundID = 12;
  sound->mDelay = 0.3f;
  Play({boss, eye, shield, silent, sound});
  core.RunFrames(8);
  EXPECT_FALSE(Running());

  const auto bosses = Records<LogicSourceNotifyData8>("StoryShowUI");
  ASSERT_EQ(bosses.size(), 1u);
  EXPECT_EQ(bosses[0]->mViewName, "StoryBossComeView");
  EXPECT_EQ(bosses[0]->mBossEnglishName, "Ogre");
  const auto eyes = Records<LogicSourceNotifyData11>("StoryShowUI");
  ASSERT_EQ(eyes.size(), 1u);
  EXPECT_EQ(eyes[0]->mTypeValue, 1);
  const auto shields = Records<LogicSourceNotifyData5>("StoryShield");
  ASSERT_EQ(shields.size(), 1u);
  EXPECT_TRUE(shields[0]->mNPC);
  EXPECT_FALSE(shields[0]->mUI);
  std::vector<std::string> sounds;
  for (const std::string& message : Heard()) {
    if (message.starts_with("StorySound")) sounds.push_back(message);
  }
  EXPECT_THAT(sounds, ElementsAre("StorySound 12|0.3"));
}

// ----- The player

class PlayerSteps : public WorldStories {
 protected:
  PlayerSteps() { hero = core.SpawnPlayer(true, TestRealm::At(20, 20)); }
  Ref<PlayerObject> hero;
};

TEST_F(PlayerSteps, AWalkGoesOnWhileLaterStepsStartAndTurnsThePlayerOnArrival) {
  for (const bool unlock : {true, false}) {
    const auto walk = Step<Script_PlayerMoveData>(1);
    walk->mTargetPos = {24, 40, 20};  // above the ground, which sets the height
    walk->mTargetAspect = {0, 90, 0};
    walk->mIsUnLockAction = unlock;
    const auto next = Step<Script_PlayerAutoTaskData>(2, 0.1f);
    next->mIsAuto = true;
    Play({walk, next});
    core.RunSeconds(0.25f);
    EXPECT_TRUE(hero->IsLockAction());
    EXPECT_THAT(Heard(), testing::Contains("StoryStop intro"));  // the story did not wait for the walk
    core.RunSeconds(3.f);
    ExpectNear(hero->GetPosition(), TestRealm::At(24, 20), 0.5f);  // the walk ends in the target's cell
    EXPECT_NEAR(hero->GetRotation().y, 90.f, 0.5f);
    EXPECT_EQ(hero->IsLockAction(), !unlock);
    EXPECT_EQ(walk->mTargetPos.y, TestRealm::kGroundHeight);
    hero->UnlockAction();
    hero->SetPosition(TestRealm::At(20, 20));
  }
}

TEST_F(PlayerSteps, AWalkThatIsRefusedLeavesThePlayerUnlockedWhenItShouldUnlock) {
  // A locked player refuses the walk, whose end is then heard at once, before the step would lock.
  hero->LockAction(nullptr);
  const auto walk = Step<Script_PlayerMoveData>(1);
  walk->mTargetPos = TestRealm::At(30, 20);
  Play({walk});
  core.RunFrames(2);
  EXPECT_FALSE(hero->IsLockAction());
  ExpectNear(hero->GetPosition(), TestRealm::At(20, 20));
}

TEST_F(PlayerSteps, LocksClicksActionsAndAspectsActOnTheLocalPlayer) {
  const auto lock = Step<Script_PlayerLockActionData>(1);
  lock->mIsLock = true;
  const auto click = Step<Script_PlayerClickData>(2);
  const auto aspect = Step<Script_PlayerAspectData>(3, 0.5f);  // once the walk that stopped the player is over
  aspect->mAspect = {0, 45, 0};
  const auto action = Step<Script_PlayerActionData>(4);
  action->mActionName = "sit";
  action->mWrapMode = Engine::WrapMode::Loop;
  Play({lock, click, aspect, action, Step<Script_PlayerTransferData>(5)});
  core.RunSeconds(1.f);
  EXPECT_FALSE(Running());
  EXPECT_TRUE(hero->IsLockAction());
  EXPECT_FALSE(InputSystem::InputManager::Instance().isEnable);
  EXPECT_NEAR(hero->GetRotation().y, 45.f, 0.01f);
  EXPECT_EQ(hero->AnimComp()->AnimName(), "sit");
  EXPECT_THAT(Heard(), testing::Contains("StoryPlayerTransfer"));

  lock->mIsLock = false;
  click->mIsClick = true;
  Play({lock, click});
  core.RunFrames(4);
  EXPECT_FALSE(hero->IsLockAction());
  EXPECT_TRUE(InputSystem::InputManager::Instance().isEnable);
}

TEST_F(PlayerSteps, WithoutALocalPlayerTheStepsOnlyFinish) {
  PlayerObject::set_LocalPlayer(nullptr);
  const auto click = Step<Script_PlayerClickData>(2);
  Play({Step<Script_PlayerMoveData>(1), click, Step<Script_PlayerLockActionData>(3), Step<Script_PlayerAspectData>(4),
        Step<Script_PlayerActionData>(5)});
  core.RunFrames(8);
  EXPECT_FALSE(Running());
  EXPECT_TRUE(InputSystem::InputManager::Instance().isEnable);
}

}  // namespace
}  // namespace StoryTest
