/*
 * Tests the story steps that act on models and effects, with one short story per test in a
 * simulated world. A test fills in a step's data, hands it to Play, advances some frames, then
 * looks at the objects, at the sounds asked for and at whether the story still runs. Models are
 * found by client id through LogicObjectManager, effects through StoryObjectController, which
 * files them by story. Frame counts are part of several checks, so a step that acts a frame
 * earlier or later can fail them. Where a test jumps, a sound step due at 60 s keeps the story
 * running and gives the jump its target.
 */
#include "effect/object/effect_controller.h"
#include "logic/mount/model_mount_point_component.h"
#include "story/steps/effect_steps.h"
#include "story/steps/model_steps.h"
#include "story/steps/signal_steps.h"
#include "story/story_object_controller.h"
#include "story_world_fixture.h"

namespace StoryTest {
namespace {

using testing::ElementsAre;
using Message = ELogicalMessageType;

constexpr float kGround = TestRealm::kGroundHeight;

class ModelSteps : public WorldStories {
 protected:
  // The model's client id will be the table id times 100000 plus the GUID: GUID 3 with table 2001
  // becomes 200100003. isJump marks the model for release when a jump passes its creation step.
  static Ref<StoryModelCreateData> Model(int guid, int tableId, const Vector3& position, bool isJump = true) {
    const auto model = New<StoryModelCreateData>();
    model->mGUID = guid;
    model->set_mModelTableID(tableId);
    model->mPos = position;
    model->mIsJump = isJump;
    return model;
  }
  static Ref<SceneObject> Find(uint64_t clientId) {
    return LogicObjectManager::Instance().FindObjectFromClientGUID(clientId);
  }
  // The log holds name, space and payload, so cutting 11 characters removes the name with its
  // space and leaves sound and delay, as in 12|0.3. Reading empties the whole log, so a second
  // call returns only newer sounds, and other messages are lost.
  std::vector<std::string> Sounds() {
    std::vector<std::string> sounds;
    for (const std::string& message : Heard()) {
      if (message.starts_with("StorySound")) sounds.push_back(message.substr(11));
    }
    return sounds;
  }
};

TEST_F(ModelSteps, ModelsAreMadeOnTheFirstFrameAfterTheirTimeAndStandOnTheGround) {
  const auto create = Step<Script_ModelCreateData>(1);
  // The height of 40 is there to be replaced by the ground height; the x and z must survive.
  create->mModelDataList->Add(Model(3, 2001, {10, 40, 20}));
  const auto floating = Model(4, 2002, {12, 7, 20});
  // Keeps the given height of 7, where the first model is put on the ground.
  floating->mHeightFixed = true;
  floating->mVisible = false;
  floating->mSpeed = 6.f;
  create->mModelDataList->Add(floating);
  Play({create});
  core.RunFrames(1);  // the step starts, at 0 s: nothing is due yet
  EXPECT_FALSE(Find(200100003));
  core.RunFrames(1);
  const Ref<SceneObject> grounded = Find(200100003), raised = Find(200200004);
  ASSERT_TRUE(grounded && raised);
  ExpectNear(grounded->GetPosition(), {10, kGround, 20});
  EXPECT_EQ(create->mModelDataList->At(0)->mPos.y, kGround);  // kept for later runs
  ExpectNear(raised->GetPosition(), {12, 7, 20});
  EXPECT_FALSE(raised->Visible());
  EXPECT_EQ(raised->GetMoveSpeed(), 6.f);
  EXPECT_TRUE(Running());
  core.RunFrames(2);
  EXPECT_FALSE(Running());
  EXPECT_TRUE(Find(200100003));  // models outlive their story
}

TEST_F(ModelSteps, ARemovalReleasesByClientIdAndTheIdZeroReleasesNobody) {
  const Ref<PlayerObject> hero = core.SpawnPlayer(true, TestRealm::At(20, 20));
  const Ref<NpcObject> npc = Npc(500, TestRealm::At(22, 20));
  const auto destroy = Step<Script_ModelDestoryData>(1);
  // 500 is the NPC, 777 belongs to nobody and 0 must be ignored. Neither of the last two may keep
  // the step from finishing.
  for (const uint64_t id : {0, 500, 777}) {
    const auto entry = New<StoryModelDestoryData>();
    entry->mModelGameID = id;
    destroy->mStoryModelDestoryDataList->Add(entry);
  }
  Play({destroy});
  core.RunFrames(4);
  EXPECT_FALSE(Running());
  EXPECT_FALSE(npc->IsRunning());
  EXPECT_TRUE(hero->IsRunning());
  EXPECT_EQ(PlayerObject::LocalPlayer(), hero);
}

TEST_F(ModelSteps, AJumpPastACreationReleasesTheModelsMarkedForIt) {
  const auto create = Step<Script_ModelCreateData>(1);
  create->mModelDataList->Add(Model(1, 2001, {10, 0, 20}));
  create->mModelDataList->Add(Model(2, 2001, {12, 0, 20}, false));
  create->mModelDataList->Add(Model(3, 0, {14, 0, 20}));  // no NPC for table 0: nothing of id 0 goes
  const Ref<PlayerObject> hero = core.SpawnPlayer(true, TestRealm::At(20, 20));
  Play({create, Step<Script_SoundData>(9, 60.f)});
  core.RunFrames(3);
  // Both models must exist before the jump, or the absence of the first one afterwards would prove
  // nothing.
  ASSERT_TRUE(Find(200100001) && Find(200100002));
  Post(Message::StoryJumpCmd, "intro#9");
  EXPECT_FALSE(Find(200100001));
  EXPECT_TRUE(Find(200100002));
  EXPECT_TRUE(hero->IsRunning());
}

TEST_F(ModelSteps, ActionsPlayOnTheModelAndAskForTheirSoundsFoundOrNot) {
  const Ref<NpcObject> npc = Npc(200100003, TestRealm::At(22, 20));
  npc->set_Visible(false);
  const auto act = Step<Script_ModelActionData>(1);
  act->set_mModelGameID(200100003);
  const auto missing = Step<Script_ModelActionData>(2);
  missing->set_mModelGameID(99);
  // Sound 0 asks for nothing, so three actions give two sounds. The third has no model to play on,
  // as nobody has the id 99, and its sound is still asked for.
  for (const auto& [step, clip, sound] :
       {std::tuple(act, "talk", 0), std::tuple(act, "sit", 12), std::tuple(missing, "talk", 13)}) {
    const auto action = New<StoryModelActionData>();
    action->mStartTime = 0.5f;
    action->mActionName = clip;
    action->mSoundID = sound;
    action->mDelay = 0.3f;
    step->mActionList->Add(action);
  }
  Play({act, missing});
  core.RunSeconds(0.5f);
  // The first frame only starts the step at 0 s, so half a second of frames does not yet bring the
  // actions out; two more frames do.
  EXPECT_NE(npc->AnimComp()->AnimName(), "sit");
  core.RunSeconds(2 * TestEngine::kStep);
  EXPECT_EQ(npc->AnimComp()->AnimName(), "sit");  // both came due in one frame: the later one plays
  // The NPC was hidden above, so playing an action also has to show it.
  EXPECT_TRUE(npc->Visible());
  core.RunFrames(3);
  EXPECT_THAT(Sounds(), ElementsAre("12|0.3", "13|0.3"));
  EXPECT_FALSE(Running());
}

TEST_F(ModelSteps, BubblesGoToTheScripts) {
  const auto bubbles = Step<Script_ModelBubbleData>(1);
  const auto bubble = New<StoryModelBubbleData>();
  bubble->mModelGameID = 200100003;
  bubble->mDuraTime = 2.f;
  bubble->mBubbleText = "Over here";
  bubbles->mStoryModelBubbleDataList->Add(bubble);
  Play({bubbles});
  core.RunFrames(3);
  // The payload is an object, and the message log would keep only the message's name, so the
  // record itself is fetched.
  const auto posted = Records<LogicSourceNotifyData7>("StoryBubble");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0]->mModelGameID, 200100003u);
  EXPECT_EQ(posted[0]->mBubbleText, "Over here");
}

TEST_F(ModelSteps, AnEffectRidesTheModelsMountPoint) {
  const Ref<NpcObject> npc = Npc(7, TestRealm::At(22, 20));
  const auto carried = Step<Script_ModelEffectData>(1);
  carried->mModelGameID = 7;
  carried->mEffectName = "glow.ab";
  carried->mDuration = -1.f;
  carried->mSubName = "Hand";
  carried->mSoundID = 4;
  // Unlike an action, an effect whose model is missing drops its sound too: 5 must not appear
  // below, yet the step still finishes.
  const auto nobody = Step<Script_ModelEffectData>(2);
  nobody->mModelGameID = 8;
  nobody->mSoundID = 5;
  Play({carried, nobody});
  core.RunFrames(4);
  EXPECT_FALSE(Running());
  EXPECT_THAT(Sounds(), ElementsAre("4|0"));
  EXPECT_TRUE(npc->GetComponent<Logic::Component::ModelMountPointComponent>());
}

TEST_F(ModelSteps, MovesWalkTheirPathsAndTurnEachModelToItsHeading) {
  const Ref<NpcObject> npc = Npc(11, TestRealm::At(20, 20));
  const auto walk = Step<Script_ModelMoveData>(1);
  const auto move = New<StoryModelMoveData>();
  move->mModelGameID = 11;
  move->mAspectY = 180.f;
  move->mSoundID = 2;
  // A path begins where its model stands.
  move->mPath = New<List<Vector3>>(std::vector{TestRealm::At(20, 20), TestRealm::At(22, 20), TestRealm::At(22, 23)});
  walk->mStoryModelMoveDataList->Add(move);
  Play({walk});
  core.RunFrames(4);
  EXPECT_FALSE(Running());  // the step does not wait for the walk
  EXPECT_THAT(Sounds(), ElementsAre("2|0"));
  // The path is 2 plus 3 units long, and five seconds leave time to walk it and turn to the final
  // heading.
  core.RunSeconds(5.f);
  ExpectNear(npc->GetPosition(), TestRealm::At(22, 23), 0.5f);
  EXPECT_NEAR(npc->GetRotation().y, 180.f, 0.5f);
}

TEST_F(ModelSteps, JumpsFollowOneAnotherAndTheStepFinishesWhenTheLastLands) {
  const Ref<NpcObject> npc = Npc(11, TestRealm::At(20, 20));
  const auto jumps = Step<Script_ModelJumpData>(1);
  jumps->mModelGameID = 11;
  for (const float x : {22.f, 24.f, 26.f}) {
    const auto jump = New<StoryModelJumpData>();
    jump->mPos = TestRealm::At(x, 20);
    jump->mJumpTime = 0.5f;
    jumps->mStoryModelJumpDataList->Add(jump);
  }
  Play({jumps});
  // The landings fall at 0.5, 1.0 and 1.5 s. At 0.75 s the model is between 22 and 24, hence 23;
  // at 1.25 s the last jump is still in the air; at 1.75 s all three have landed.
  core.RunSeconds(0.75f);
  EXPECT_NEAR(npc->GetPosition().x, 23.f, 1.f);  // half-way through the second
  EXPECT_FALSE(jumps->mStoryModelJumpDataList->At(2)->mIsHaveExecute);
  core.RunSeconds(0.5f);
  EXPECT_TRUE(Running());
  core.RunSeconds(0.5f);
  EXPECT_FALSE(Running());
  ExpectNear(npc->GetPosition(), TestRealm::At(26, 20), 0.05f);

  // Without its model nothing would land, and the step finishes instead.
  jumps->mModelGameID = 12;
  Activate("intro");
  core.RunFrames(3);
  EXPECT_FALSE(Running());
}

TEST_F(ModelSteps, ATweenSlidesAlongItsCurveAndEndsOnItsLastPoint) {
  const Ref<NpcObject> npc = Npc(11, TestRealm::At(20, 20));
  const auto tween = Step<Script_ModelTweenData>(1);
  tween->mModelGameID = 11;
  tween->mAllTime = 2.f;
  tween->mPath = New<List<Vector3>>(std::vector<Vector3>{{20, 3, 20}, {24, 3, 20}, {24, 3, 30}});
  Play({tween});
  core.RunFrames(1);  // the first turn, at 0 s
  core.RunSeconds(1.f);
  // Half the time gives the middle point, not half the distance. The legs measure 4 and 10, so at
  // an even pace the model would already be at {24, 3, 23}.
  ExpectNear(npc->GetPosition(), {24, 3, 20}, 0.01f);
  // Stops half a step short of 2 s, so the next frame crosses the end however the summed steps are
  // rounded.
  core.RunSeconds(1.f - 0.5f * TestEngine::kStep);
  EXPECT_TRUE(Running());
  core.RunFrames(1);
  ExpectNear(npc->GetPosition(), {24, 3, 30});
  core.RunFrames(2);
  EXPECT_FALSE(Running());

  // No time: it finds its object and moves nothing.
  tween->mAllTime = 0.f;
  // Moved away from the curve first, so that any move by the tween would show.
  npc->SetPosition(TestRealm::At(5, 5));
  Activate("intro");
  core.RunFrames(3);
  EXPECT_FALSE(Running());
  ExpectNear(npc->GetPosition(), TestRealm::At(5, 5));
}

// ----- Effects

class EffectSteps : public ModelSteps {
 protected:
  // The effect is filed under 100000 plus the step's GUID, so GUID 7 is looked up as 100007. The
  // story name has to match the story played, because the lookup takes both.
  static Ref<Script_PlayEffectData> Effect(int guid) {
    const auto play = New<Script_PlayEffectData>();
    play->mGUID = guid;
    play->mStoryName = "intro";
    play->set_mEffectName("flame.ab");
    play->mDuration = -1.f;
    play->mPos = {3, 4, 5};
    return play;
  }
  // Null when the story has no effect on file under that id.
  static Ref<EffectObject> Filed(uint64_t id) {
    return StoryObjectController::Instance().FindObjectByGUID("intro", id).AsObject<EffectObject>();
  }
};

TEST_F(EffectSteps, AnEffectIsFiledForTheStoryAndATweenMovesIt) {
  const auto play = Effect(7);
  play->mSoundID = 9;
  // Starts half a second in, when the effect is already on file; the tween finds its target there
  // by id.
  const auto tween = Step<Script_ModelTweenData>(2, 0.5f);
  tween->mEStoryModelType = EStoryModelType::Effect;
  tween->mStoryName = "intro";
  tween->mModelGameID = 100007;
  tween->mAllTime = 1.f;
  tween->mPath = New<List<Vector3>>(std::vector<Vector3>{{3, 4, 5}, {13, 4, 5}});
  Play({play, tween, Step<Script_SoundData>(3, 60.f)});
  core.RunFrames(2);
  const Ref<EffectObject> effect = Filed(100007);
  ASSERT_TRUE(effect);
  ExpectNear(effect->Position(), {3, 4, 5});
  EXPECT_THAT(Sounds(), ElementsAre("9|0"));
  core.RunSeconds(2.f);
  ExpectNear(effect->Position(), {13, 4, 5});

  Post(Message::StoryJumpCmd, "intro#3");
  // Checked before Stop, to show that the jump ended the effect. A stop takes a lasting effect off
  // file but leaves it running.
  EXPECT_FALSE(effect->IsRunning());
  Stop();
  EXPECT_FALSE(Filed(100007));
}

TEST_F(EffectSteps, AJumpReleasesOnlyWhatTheStepPlayedInThisRun) {
  const auto play = Effect(7);
  // Short enough to run out during the half second after the stop, so that the object goes back to
  // its pool.
  play->mDuration = 0.1f;
  Play({play, Step<Script_SoundData>(2, 60.f)});
  core.RunFrames(2);
  const Ref<EffectObject> first = Filed(100007);
  ASSERT_TRUE(first);
  Stop();
  EXPECT_FALSE(Filed(100007));  // the registry forgets a story's effects when it stops
  core.RunSeconds(0.5f);
  // The effect ended by itself, and its pool hands it out again for something else.
  const Ref<EffectObject> other = EffectController::Instance().PlayEffect("glow.ab", {}, {}, -1.f);
  // The test rests on this reuse. With a different object, the last check would hold even if the
  // step released what it remembered from the first run.
  ASSERT_EQ(other, first);

  // A jump in the next run passes the step before it has played: what it played in the first run is not its own.
  AddStory("intro", {Step<Script_SoundData>(1), play, Step<Script_SoundData>(2, 60.f)});
  Activate("intro");
  // A single frame goes to the sound step in front, so the effect step has not played in this run
  // when the jump passes it.
  core.RunFrames(1);
  Post(Message::StoryJumpCmd, "intro#2");
  EXPECT_TRUE(other->IsRunning());
  Stop();
}

TEST_F(EffectSteps, AJumpInALaterRunLeavesWhatAnEarlierRunPlayed) {
  // A lasting effect outlives its story; the next run's jump past the step, before it plays, is no reason to end it.
  const auto play = Effect(7);
  Play({play, Step<Script_SoundData>(2, 60.f)});
  core.RunFrames(2);
  const Ref<EffectObject> lasting = Filed(100007);
  ASSERT_TRUE(lasting);
  Stop();
  // If the stop had ended the effect, the check after the jump could not tell the two causes
  // apart.
  ASSERT_TRUE(lasting->IsRunning());

  // The same step object goes into the new story, so anything it remembers of the first run is
  // still there when the jump passes it.
  AddStory("intro", {Step<Script_SoundData>(1), play, Step<Script_SoundData>(2, 60.f)});
  Activate("intro");
  core.RunFrames(1);
  Post(Message::StoryJumpCmd, "intro#2");
  EXPECT_TRUE(lasting->IsRunning());
  Stop();
}

TEST_F(EffectSteps, AStartEffectOnlyTellsTheScripts) {
  const auto start = Effect(7);
  // With this flag the step passes its duration to the scripts and plays nothing itself, so
  // neither sound 4 nor a filed effect may turn up.
  start->mIsStartEffect = true;
  start->mDuration = 1.5f;
  start->mSoundID = 4;
  Play({start});
  core.RunFrames(3);
  std::vector<std::string> effects;
  for (const auto& [name, value] : records) {
    if (name == "StoryEffect") effects.push_back(value.ToString());
    EXPECT_NE(name, "StorySound");
  }
  EXPECT_THAT(effects, ElementsAre("1.5"));
  EXPECT_FALSE(Filed(100007));
}

TEST_F(EffectSteps, ALineToTheOriginLaunchesNothingButAsksForItsSound) {
  const auto line = Step<Script_PlayLineEffectData>(1);
  // Only the start is set. The target point keeps its default and no releaser is named, yet the
  // step must finish and ask for sound 6.
  line->mStartPoint = {1, 3, 1};
  line->mSpeed = 5.f;
  line->mSoundID = 6;
  line->mEffectName = "beam.ab";
  Play({line});
  core.RunFrames(3);
  EXPECT_FALSE(Running());
  EXPECT_THAT(Sounds(), ElementsAre("6|0"));
}

}  // namespace
}  // namespace StoryTest
