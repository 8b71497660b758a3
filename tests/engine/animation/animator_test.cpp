/*
 * Plays short clips on a one-bone puppet whose x position tells which state is posed and how far
 * it has run. Time moves by running frames, while Evaluate poses the bone at once, so the tests
 * can look at a change before time passes. Further tests compare a postponed pose with an
 * immediate one, cover culling of puppets out of view, and let a spring bone swing on the same
 * kind of puppet.
 */
#include "engine/animation/animator.h"

#include "engine/animation/spring_bone.h"
#include "support/test_stage.h"
#include "test_clips.h"

namespace Engine {
namespace {

int Hash(std::string_view name) { return Animator::StringToHash(name); }

class AnimatorTest : public testing::Test, protected TestEngine, protected Puppet {
 protected:
  AnimatorTest() {
    // The first state is the one that plays without being asked for. Each clip slides x from its
    // second argument to its third in the seconds given last: \"walk\" goes from 0 to 2 in 2
    // seconds. \"jump\" passes on to \"walk\" at its end, and \"empty\" has no clip at all.
    animator->set_controller(New<AnimatorController>(std::vector<AnimatorState>{
        {.name = "walk", .clip = Slide("walk", 0, 2, 2), .loop = true},
        {.name = "hit", .clip = Slide("hit", 10, 11, 1)},
        {.name = "low", .clip = Slide("low", -8, -8, 1)},
        {.name = "jump", .clip = Slide("jump", 5, 5, 0.5f), .next = "walk"},
        {.name = "empty"},
    }));
  }

  // Members are set up after the Puppet base, which provides root, and before the constructor's
  // body, which already uses the animator.
  Ref<Animator> animator = root->AddComponent<Animator>();
};

TEST_F(AnimatorTest, TimeKeepsGrowingWhileThePoseLoopsOrHolds) {
  RunSeconds(2.5f);
  EXPECT_TRUE(animator->currentState().loop);
  // 2.5 seconds of a 2 second clip are 1.25 rounds. The pose uses only the 0.25, which puts x at
  // 0.5.
  EXPECT_FLOAT_EQ(animator->currentState().normalizedTime, 1.25f);
  EXPECT_FLOAT_EQ(x(), 0.5f);

  animator->Play("hit", 0.5f);
  animator->Evaluate();
  EXPECT_FLOAT_EQ(x(), 10.5f);
  RunSeconds(2);
  // Starting from 0.5, two more seconds of a 1 second clip give 2.5. The time is not held at 1,
  // although the pose stays on its last key.
  EXPECT_FLOAT_EQ(animator->currentState().normalizedTime, 2.5f);
  EXPECT_FLOAT_EQ(x(), 11);
}

TEST_F(AnimatorTest, ACrossFadeLastsAShareOfTheStateItLeaves) {
  // Half of the 2 second walk makes the fade 1 second long. After 0.5 seconds both states weigh
  // the same: walk is at 0.5 and low at -8, so x is -3.75.
  animator->CrossFade("low", 0.5f);
  RunSeconds(0.5f);
  EXPECT_EQ(animator->currentState().fullPathHash, Hash("walk"));
  EXPECT_EQ(animator->nextState().fullPathHash, Hash("low"));
  EXPECT_FLOAT_EQ(x(), (0.5f - 8) / 2);

  animator->CrossFade("low", 0.5f);  // asking again does not start it over
  RunSeconds(0.5f);
  EXPECT_EQ(animator->currentState().fullPathHash, Hash("low"));
  // A hash of 0 means that there is no next state, so the fade has ended.
  EXPECT_EQ(animator->nextState().fullPathHash, 0);
}

TEST_F(AnimatorTest, InterruptedFadesDoNotJumpAndCanBeSettled) {
  // From the second round on, each fade begins while the one before is still running, so it has to
  // start from the blended pose and not from either state's own.
  for (const char* state : {"low", "hit", "jump"}) {
    animator->CrossFade(state, 0.5f);
    const float before = x();
    animator->Evaluate();
    EXPECT_NEAR(x(), before, 1e-4f) << state;
    RunSeconds(0.25f);
  }
  // Playing the state that is being faded to ends the fade and keeps its time: 0.25 seconds of the
  // 0.5 second jump are 0.5.
  animator->Play(animator->nextState().fullPathHash);
  EXPECT_EQ(animator->currentState().fullPathHash, Hash("jump"));
  EXPECT_FLOAT_EQ(animator->currentState().normalizedTime, 0.5f);

  RunSeconds(0.5f);
  EXPECT_EQ(animator->currentState().fullPathHash, Hash("walk")) << "the exit transition";
}

TEST_F(AnimatorTest, SpeedAndSwitches) {
  animator->set_speed(-1);
  RunSeconds(0.5f);
  // Going back 0.5 seconds from the start of the loop wraps to 1.5 seconds, where x is 1.5.
  EXPECT_FLOAT_EQ(x(), 1.5f);
  animator->set_speed(0);
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(x(), 1.5f);

  animator->set_keepStateWhileOff(true);
  animator->Play("hit");
  root->SetActive(false);
  // A Play while the node is off has no effect, so \"hit\" is still there afterwards.
  animator->Play("low");
  root->SetActive(true);
  EXPECT_EQ(animator->currentState().fullPathHash, Hash("hit"));

  animator->set_keepStateWhileOff(false);
  root->SetActive(false);
  root->SetActive(true);
  // Without the setting, switching off forgets the state, and the animator starts again with its
  // first one.
  EXPECT_EQ(animator->currentState().fullPathHash, Hash("walk"));
}

TEST_F(AnimatorTest, WhatIsMissingIsPassedOver) {
  EXPECT_FALSE(animator->HasState(Hash("dance")));
  animator->Play("dance");
  EXPECT_EQ(log.Count("no state \"dance\""), 1);
  animator->CrossFade("empty", 0.1f);
  // The bone goes while the clips still name it; the frames that follow have to skip its channel.
  bone->DestroyNow();
  RunSeconds(0.5f);

  animator->controller()->DestroyNow();
  animator->Play("hit");
  RunFrames();
  EXPECT_EQ(animator->currentState().fullPathHash, 0);
  // The unknown state was logged, but not as an error, and neither the lost bone nor the lost
  // controller raised one.
  EXPECT_EQ(log.Errors(), "");
}

TEST_F(AnimatorTest, OnlyKeyedPartsAreWrittenAndTheyReturnToRest) {
  const auto turn = New<AnimationClip>();
  // The second key is the same rotation as (0, 0.707, 0, 0.707): blending must take the short way.
  turn->AddChannel("Bone", LocalPose::kRotation, std::vector{0.f, 1.f},
                   std::vector<Vector4>{{0, 0, 0, 1}, {0, -0.7071f, 0, -0.7071f}});
  animator->set_controller(
      New<AnimatorController>(std::vector<AnimatorState>{{"turn", turn}, {"slide", Slide("slide", 3, 3, 1)}}));
  bone->set_localScale({2, 2, 2});
  RunSeconds(0.5f);
  // Halfway between no turn and 90 degrees about y.
  EXPECT_NEAR(bone->localEulerAngles().y, 45, 0.1f);

  bone->set_localScale({4, 4, 4});
  animator->Play("slide");
  RunFrames();
  // The new clip has no rotation channel, so what \"turn\" wrote goes back to the rest value.
  // Neither clip has a scale channel, so the scale set by hand stays.
  EXPECT_EQ(bone->localRotation(), Quaternion::identity);
  EXPECT_EQ(bone->localScale().x, 4);
}

TEST_F(AnimatorTest, APosePutOffComesOutAsOneMadeAtOnceWhateverReadsItFirst) {
  // A second puppet, evaluated at once, beside this one, whose pose waits; a tip hangs on each bone.
  Puppet eager;
  const auto now = eager.root->AddComponent<Animator>();
  now->set_controller(animator->controller());
  const auto tip = New<Node>("Tip", *bone), eagerTip = New<Node>("Tip", *eager.bone);
  tip->set_localPosition({0, 1, 0});
  eagerTip->set_localPosition({0, 1, 0});
  // Both puppets get the same pose, one immediately and one only when something reads it, so that
  // any difference comes from the delay.
  const auto putAway = [&] {
    now->Play("low", 0.f);
    now->Evaluate();
    animator->Play("low", 0.f);
    animator->EvaluateWhenNeeded();
  };
  const auto walkBoth = [&](float seconds) {
    for (const Ref<Animator>& each : {now, animator}) each->Play("walk", 0.f);
    RunSeconds(seconds);
  };
  for (const Ref<Animator>& each : {now, animator}) each->Play("low", 0.f);
  RunFrames();  // a pose is put off only for a clip that was played before
  walkBoth(0.75f);

  const uint32_t stamp = tip->worldStamp();
  // The stamp was taken before the pose was put off. It has to change although nothing has been
  // read yet, or holders of a cached world position would keep the old one.
  putAway();
  EXPECT_NE(tip->worldStamp(), stamp) << "what hangs on a bone hears of the pose at once";
  EXPECT_EQ(tip->position(), eagerTip->position()) << "read through what hangs on the bone";
  EXPECT_EQ(x(), eager.x());

  // A bone set by hand after the pose was put off keeps what it was given.
  walkBoth(0.5f);
  putAway();
  // If the waiting pose were written after this, it would replace the 9.
  bone->set_localPosition({9, 0, 0});
  EXPECT_EQ(x(), 9);

  // Put away and handed out again, it walks on as the other does.
  walkBoth(0.5f);
  putAway();
  for (const Ref<Node>& each : {root, eager.root}) each->SetActive(false);
  for (const Ref<Node>& each : {root, eager.root}) each->SetActive(true);
  RunSeconds(0.3f);
  EXPECT_EQ(x(), eager.x());
  EXPECT_EQ(tip->position(), eagerTip->position());

  // A model destroyed with its pose still due just goes.
  putAway();
  root->DestroyNow();
  EXPECT_EQ(log.Errors(), "");
}

TEST(AnimatorCulling, TimeRunsOnButUnseenBonesStay) {
  TestStage stage;
  Puppet puppet;
  const auto animator = puppet.root->AddComponent<Animator>();
  animator->set_controller(New<AnimatorController>(std::vector<AnimatorState>{{"walk", Slide("walk", 0, 2, 2)}}));
  animator->set_cullingMode(AnimatorCullingMode::CullUpdateTransforms);
  // The square gives the puppet something to be seen by, since culling depends on whether it is in
  // view.
  stage.AddSquare(stage.MakeMaterial(Color::red))->node().SetParent(puppet.bone);

  puppet.root->set_position({100, 0, 0});
  stage.RunSeconds(0.5f);
  // Out of view, the bone has not been written at all.
  EXPECT_EQ(puppet.x(), 0);
  puppet.root->set_position({});
  stage.RunSeconds(0.5f);
  // Half a second unseen and half a second seen make 1 second of the walk, so x is 1. Had the time
  // stopped as well, it would be 0.5.
  EXPECT_FLOAT_EQ(puppet.x(), 1);
}

TEST(SpringBone, LagsSettlesAvoidsCollidersAndSwitchesOff) {
  TestEngine engine;
  Puppet tail;
  tail.bone->set_localPosition({0, -1, 0});
  const auto spring = tail.root->AddComponent<SpringBone>();
  engine.RunFrames();

  tail.root->set_position({0.5f, 0, 0});
  engine.RunFrames();
  // After one frame the bone has covered less than half of the root's move of 0.5, yet it keeps
  // its distance of 1 from the root.
  EXPECT_LT(tail.bone->position().x, 0.25f);
  EXPECT_NEAR(Vector3::Distance(tail.bone->position(), tail.root->position()), 1, 1e-4f);
  engine.RunSeconds(4);
  EXPECT_NEAR(tail.bone->position().x, 0.5f, 0.01f);

  const auto ball = New<Node>("Ball")->AddComponent<SpringBoneCollider>();
  // The ball's centre is only 0.2 away from where the bone came to rest, so the bone has to be
  // pushed aside.
  ball->center = {0.7f, -1, 0};
  spring->AddCollider(*ball);
  engine.RunSeconds(2);
  EXPECT_GT(Vector3::Distance(tail.bone->position(), ball->center), ball->radius);

  spring->isOn = false;
  engine.RunFrames();
  // Switched off, the bone is back exactly where its parent carries it within one frame, without
  // swinging there.
  EXPECT_EQ(tail.bone->position(), Vector3(0.5f, -1, 0));
}

}  // namespace
}  // namespace Engine
