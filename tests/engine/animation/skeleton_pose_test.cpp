#include <gtest/gtest.h>

#include "engine/animation/clip_player.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "support/test_engine.h"

namespace Engine {
namespace {

/// Moves the hips, bends the spine and the hand, and swings the leg, over one second.
Ref<AnimationClip> Swing() {
  const auto clip = New<AnimationClip>();
  const std::vector<float> times{0.f, 1.f};
  const Quaternion bent = Quaternion::Euler({0, 90, 0});
  const Vector4 turned{bent.x, bent.y, bent.z, bent.w};
  clip->AddChannel("Hips", LocalPose::kPosition, times, std::vector<Vector4>{{0, 1, 0, 0}, {2, 1, 0, 0}});
  clip->AddChannel("Hips/Spine", LocalPose::kRotation, times, std::vector<Vector4>{{0, 0, 0, 1}, turned});
  clip->AddChannel("Hips/Spine/Arm/Hand", LocalPose::kRotation, times, std::vector<Vector4>{turned, {0, 0, 0, 1}});
  clip->AddChannel("Hips/Spine/Arm/Hand", LocalPose::kScale, times, std::vector<Vector4>{{1, 1, 1, 0}, {2, 2, 2, 0}});
  clip->AddChannel("Hips/Leg", LocalPose::kRotation, times, std::vector<Vector4>{turned, {0, 0, 0, 1}});
  return clip;
}

/// The world matrix that the local poses give, worked out from the root down.
Matrix4x4 WorldOf(const Node& node) {
  const Matrix4x4 local = Matrix4x4::TRS(node.localPosition(), node.localRotation(), node.localScale());
  return node.parent() ? WorldOf(*node.parent()) * local : local;
}

void ExpectWorldsAgree(const Node& node) {
  EXPECT_EQ(node.localToWorld(), WorldOf(node)) << node.name();
  for (const Ref<Node>& child : node.children()) ExpectWorldsAgree(*child);
}

/// Counts the moves that its node tells it of.
class MoveCounter final : public Component {
 public:
  int moves = 0;

 protected:
  void OnEnable() override { WatchPose(); }
  void OnMoved() noexcept override { ++moves; }
};

/// A model whose arm lies between two driven nodes without keys of its own, with a sword in its hand.
class SkeletonPoseTest : public testing::Test, protected TestEngine {
 protected:
  SkeletonPoseTest() {
    arm->set_localPosition({0, 0.5f, 0});
    sword->set_localPosition({0, 0, 1});
    player->AddClip(*Swing(), "swing");
    player->set_wrapMode(WrapMode::Loop);
    player->Play("swing");
  }

  void PoseAt(float time) {
    player->GetState("swing")->set_time(time);
    player->Sample();
  }

  Ref<Node> world = New<Node>("World");
  Ref<Node> model = New<Node>("Model", *world);
  Ref<Node> hips = New<Node>("Hips", *model);
  Ref<Node> spine = New<Node>("Spine", *hips);
  Ref<Node> arm = New<Node>("Arm", *spine);
  Ref<Node> hand = New<Node>("Hand", *arm);
  Ref<Node> sword = New<Node>("Sword", *hand);
  Ref<Node> leg = New<Node>("Leg", *hips);
  Ref<ClipPlayer> player = model->AddComponent<ClipPlayer>();
};

TEST_F(SkeletonPoseTest, EveryNodeIsRightWhenReadAsTheModelAndItsPoseMove) {
  for (const float time : {0.f, 0.25f, 0.5f, 0.75f}) {
    PoseAt(time);
    ExpectWorldsAgree(*world);
    world->set_localRotation(Quaternion::Euler({0, time * 100, 0}));
    ExpectWorldsAgree(*world);
    model->set_localPosition({time, 0, 3});
  }
  EXPECT_NEAR(model->InverseTransformPoint(hips->position()).x, 1.5f, 1e-5f);
}

TEST_F(SkeletonPoseTest, ANodeReadForTheFirstTimeAfterOthersIsRight) {
  // While only the hand is read, the pass leaves out the leg, and the sword that hangs on the hand.
  for (const float time : {0.1f, 0.3f, 0.6f}) {
    PoseAt(time);
    EXPECT_EQ(hand->localToWorld(), WorldOf(*hand));
  }
  EXPECT_EQ(leg->localToWorld(), WorldOf(*leg));
  EXPECT_EQ(sword->localToWorld(), WorldOf(*sword));
  PoseAt(0.8f);
  ExpectWorldsAgree(*world);
}

TEST_F(SkeletonPoseTest, ABoneMovedByHandWinsUntilTheNextPose) {
  PoseAt(0.5f);
  const Vector3 held = sword->position();
  spine->set_localRotation(Quaternion::Euler({90, 0, 0}));
  ExpectWorldsAgree(*world);
  EXPECT_GT(Vector3::Distance(sword->position(), held), 0.5f);

  PoseAt(0.5f);
  ExpectWorldsAgree(*world);
  EXPECT_NEAR(spine->localRotation().eulerAngles().y, 45, 1e-3f);
}

TEST_F(SkeletonPoseTest, APartThatTheClipHoldsStillComesBackAfterAHandWrite) {
  player->GetClip("swing")->AddChannel("Hips/Leg", LocalPose::kScale, std::vector<float>{0.f, 1.f},
                                       std::vector<Vector4>{{1, 2, 1, 0}, {1, 2, 1, 0}});
  PoseAt(0.25f);
  PoseAt(0.5f);
  leg->set_localScale({3, 3, 3});
  EXPECT_EQ(leg->localScale(), Vector3(3, 3, 3));
  PoseAt(0.75f);
  EXPECT_EQ(leg->localScale(), Vector3(1, 2, 1));
  ExpectWorldsAgree(*world);
}

TEST_F(SkeletonPoseTest, ChannelsAddedToAPlayedClipDriveTheirParts) {
  PoseAt(0.25f);
  const auto swing = player->GetClip("swing");
  swing->AddChannel("Hips/Leg", LocalPose::kPosition, std::vector<float>{0.f, 1.f},
                    std::vector<Vector4>{{0, 0, 5, 0}, {0, 0, 5, 0}});
  swing->AddChannel("Hips/Spine", LocalPose::kScale, std::vector<float>{0.f, 1.f},
                    std::vector<Vector4>{{1, 1, 1, 0}, {3, 3, 3, 0}});
  PoseAt(0.5f);
  EXPECT_EQ(leg->localPosition(), Vector3(0, 0, 5));
  EXPECT_EQ(spine->localScale(), Vector3(2, 2, 2));
  ExpectWorldsAgree(*world);
}

TEST_F(SkeletonPoseTest, AClipFadedInBlendsTheSameAfterABoneLeft) {
  const auto reach = New<AnimationClip>();
  reach->AddChannel("Hips/Spine/Arm", LocalPose::kPosition, std::vector<float>{0.f, 1.f},
                    std::vector<Vector4>{{0, 3, 0, 0}, {0, 3, 0, 0}});
  player->AddClip(*reach, "reach");
  player->CrossFade("reach", 4.f);
  RunSeconds(1.f);
  const float reached = arm->localPosition().y;
  ASSERT_GT(reached, 0.6f);

  // The bones after the leg move up a place, and the arm with them.
  leg->SetParent(world, false);
  player->Sample();
  EXPECT_FLOAT_EQ(arm->localPosition().y, reached);
  ExpectWorldsAgree(*world);
}

TEST_F(SkeletonPoseTest, NodesAddedOrMovedAfterTheFirstPoseFollowTheirNewParents) {
  PoseAt(0.25f);
  const auto shield = New<Node>("Shield", *spine);
  shield->set_localPosition({1, 0, 0});
  const auto rack = New<Node>("Rack", *world);
  rack->set_localPosition({5, 0, 0});
  hand->SetParent(rack, false);
  leg->SetParent(hand, false);

  for (const float time : {0.5f, 0.75f}) {
    PoseAt(time);
    ExpectWorldsAgree(*world);
  }
  // The hand is still driven where it went.
  EXPECT_NEAR(hand->localScale().x, 1.75f, 1e-5f);

  hand->SetParent(arm, false);
  leg->SetParent(hips, false);
  PoseAt(0.25f);
  ExpectWorldsAgree(*world);
}

TEST_F(SkeletonPoseTest, PlayersThatShareBonesPoseThemInEitherOrder) {
  // A second player below the first drives the hand too.
  const auto inner = spine->AddComponent<ClipPlayer>();
  const auto wave = New<AnimationClip>();
  wave->AddChannel("Arm/Hand", LocalPose::kPosition, std::vector{0.f, 1.f},
                   std::vector<Vector4>{{0, 0, 0, 0}, {0, 3, 0, 0}});
  inner->AddClip(*wave, "wave");
  inner->Play("wave");
  inner->GetState("wave")->set_time(0.5f);

  PoseAt(0.25f);
  inner->Sample();
  ExpectWorldsAgree(*world);
  EXPECT_NEAR(hand->localPosition().y, 1.5f, 1e-5f);

  inner->GetState("wave")->set_time(1.f);
  inner->Sample();
  PoseAt(0.75f);
  ExpectWorldsAgree(*world);

  // Without the outer player, the inner one still poses what it shares.
  EXPECT_NEAR(hand->localPosition().y, 3.f, 1e-5f);
  player->DestroyNow();
  inner->GetState("wave")->set_time(0.5f);
  inner->Sample();
  EXPECT_NEAR(hand->localPosition().y, 1.5f, 1e-5f);
  ExpectWorldsAgree(*world);
}

TEST_F(SkeletonPoseTest, APoseMarksOnlyWhatHangsBelowTheBonesThatMoved) {
  // A collider keeps its node an ordinary one that hangs on its bone, and wants to hear of each move.
  const auto still = New<Node>("Still", *model);
  const auto lamp = New<Node>("Lamp", *still);
  lamp->AddComponent<BoxCollider>();
  const auto gem = New<Node>("Gem", *sword);
  gem->AddComponent<BoxCollider>();
  gem->set_localPosition({0, 0, 0.2f});
  PoseAt(0.25f);
  ExpectWorldsAgree(*world);

  const uint32_t lampStamp = lamp->worldStamp(), gemStamp = gem->worldStamp();
  PoseAt(0.5f);
  EXPECT_EQ(lamp->worldStamp(), lampStamp);
  EXPECT_NE(gem->worldStamp(), gemStamp);
  ExpectWorldsAgree(*world);

  still->set_localPosition({0, 2, 0});
  EXPECT_NE(lamp->worldStamp(), lampStamp);
  ExpectWorldsAgree(*world);
}

// Poses that nobody hangs on or watches tell no one; what comes later, to hang on a bone or to watch one, still hears
// of the next pose.
TEST_F(SkeletonPoseTest, WhatComesToHangOnOrWatchABoneLaterHearsOfTheNextPose) {
  PoseAt(0.25f);
  PoseAt(0.5f);
  const auto gem = New<Node>("Gem", *hand);
  gem->AddComponent<BoxCollider>();
  ExpectWorldsAgree(*world);
  const uint32_t gemStamp = gem->worldStamp();
  PoseAt(0.75f);
  EXPECT_NE(gem->worldStamp(), gemStamp);
  ExpectWorldsAgree(*world);
  gem->DestroyNow();

  PoseAt(0.25f);
  const auto counter = spine->AddComponent<MoveCounter>();
  (void)spine->localToWorld();
  const int before = counter->moves;
  PoseAt(0.5f);
  EXPECT_GT(counter->moves, before);
}

TEST_F(SkeletonPoseTest, AMoveOfTheModelTellsAWatchedBoneOnceUntilItsMatrixIsRead) {
  // A second bone straight below the model, so that a move of the model reaches the skeleton twice.
  const auto tail = New<Node>("Tail", *model);
  player->GetClip("swing")->AddChannel("Tail", LocalPose::kPosition, std::vector<float>{0.f, 1.f},
                                       std::vector<Vector4>{{0, 0, -1, 0}, {0, 0, -2, 0}});
  const auto counter = spine->AddComponent<MoveCounter>();
  PoseAt(0.25f);
  ASSERT_TRUE(spine->skeleton() && tail->skeleton());
  (void)spine->localToWorld();

  const int before = counter->moves;
  model->set_localPosition({1, 0, 0});
  model->set_localPosition({2, 0, 0});
  EXPECT_EQ(counter->moves, before + 1);
  ExpectWorldsAgree(*world);
  model->set_localPosition({3, 0, 0});
  EXPECT_EQ(counter->moves, before + 2);
}

}  // namespace
}  // namespace Engine
