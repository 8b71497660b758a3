/*
 * Plays clips on a creature and checks them by the position of its hand, which a clip moves from 0
 * to 1 along z. Each test is run for two models, and the hand is read only once a body has been
 * loaded. Frames have to run between a play and a measurement, since time moves on only there. The
 * expected numbers follow from clip length, speed and elapsed time.
 */
#include <gtest/gtest.h>

#include "logic/animation/slow_anim_component.h"
#include "logic/message/logic_notify_data.h"
#include "support/test_world.h"

using Engine::WrapMode;

namespace {

/// Runs with a clip player and with an animator.
class Animation : public testing::TestWithParam<const char*>, public TestWorld<> {
 protected:
  // Adds to each test the condition that nothing was logged as an error.
  ~Animation() override { EXPECT_EQ(log.Errors(), ""); }

  void Load() {
    hero->LoadModel(GetParam());
    AwaitBody(*hero, GetParam());
  }
  /// From 0 to 1 through a clip.
  float Progress() const { return hero->MainBody()->FindInTree("Hand")->localPosition().z; }
  // The difference is only meaningful while a looping clip does not wrap between the two readings.
  float ProgressOver(float seconds) {
    const float before = Progress();
    RunSeconds(seconds);
    return Progress() - before;
  }

  Ref<CreatureObject> hero = AddCreature();
  Ref<ActionAnimationComp> plays = Cast<ActionAnimationComp>(hero->AnimComp());
};

TEST_P(Animation, APlayBeforeTheLoadStartsOnArrivalAndEndsOnTime) {
  int ends = 0;
  hero->AddNotify2(NotifyMessage::AnimationEnd, [&](const Any&, const Any&) { ++ends; });
  hero->PlayAnimation("attack1", 0.f, WrapMode::Once, false);
  // Set before a body exists, so both the play and its speed have to be kept until the load.
  plays->SetPlayAnimationSpeed(0.5f);
  Load();
  EXPECT_EQ(hero->AnimName(), "attack1");
  // The clip lasts 0.5 s at normal speed and 1 s at half speed, so 0.75 s covers 0.75 of it and
  // the end is yet to come.
  EXPECT_NEAR(ProgressOver(0.75f), 0.75f, 0.05f);
  EXPECT_EQ(ends, 0);

  RunSeconds(0.5f);
  const int soFar = ends;
  RunFrames(3);
  // The end of a one-shot is announced again in each frame while it stays current, so three frames
  // add three calls.
  EXPECT_EQ(ends, soFar + 3);
}

TEST_P(Animation, AHitReturnsToStandingAndEveryListenerSeesItsEnd) {
  Load();
  std::vector<std::string> ended;
  hero->AddNotify2(NotifyMessage::AnimationEnd, [&](const Any& value, const Any&) {
    ended.push_back(value.As<Ref<LogicNotifyData1>>()->nowAnimName);
  });
  plays->PlayMoveAnimation(true);
  // While moving, this call leaves the move clip in place; from standing, further down, it starts
  // a hit.
  plays->PlayInjuredAnimation(false);
  EXPECT_EQ(hero->AnimName(), "move");

  plays->PlayStandAnimation();
  plays->PlayInjuredAnimation(false);
  const std::string hit(hero->AnimName());
  EXPECT_TRUE(hit.starts_with("behit"));
  RunSeconds(2.f);
  EXPECT_EQ(hero->AnimName(), "stand");
  // The listener gets the name of the clip that ended, not of the stand that follows, and gets it
  // once.
  EXPECT_EQ(ended, std::vector{hit});
}

TEST_P(Animation, AOneShotAskedForRightAfterItsEndPlaysAgain) {
  Load();
  hero->PlayAnimation("attack1", 0.f, WrapMode::Once, false);
  RunSeconds(0.75f);
  hero->PlayAnimation("stand", 0.5f, WrapMode::Loop, false);
  RunFrames(2);
  hero->PlayAnimation("attack1", 0.1f, WrapMode::Once, false);
  RunSeconds(0.25f);
  // The clip must restart from 0: 0.25 s of a 0.5 s clip gives 0.5. Had it resumed where it ended,
  // the hand would be at 1.
  EXPECT_NEAR(Progress(), 0.5f, 0.05f);
}

TEST_P(Animation, AfterAReversePlayTheNextRunsForward) {
  Load();
  hero->PlayBackAnimation("sit", 0.f, WrapMode::Loop, false);
  RunFrames(2);
  EXPECT_EQ(plays->GetPlayAnimationSpeed(), -1.f);
  // This clip takes one second, so a quarter of a second moves the hand by 0.25, backwards while
  // the speed is -1.
  EXPECT_NEAR(ProgressOver(0.25f), -0.25f, 0.01f);

  hero->PlayAnimation("sit", 0.f, WrapMode::Loop, false);
  RunFrames(2);
  EXPECT_EQ(plays->GetPlayAnimationSpeed(), 1.f);
  EXPECT_NEAR(ProgressOver(0.25f), 0.25f, 0.01f);
}

TEST_P(Animation, MissingLockedHiddenAndSlowed) {
  Load();
  std::string missing;
  hero->AddNotify(NotifyMessage::AnimationClipIsNull,
                  [&](const Any& value, const Any&) { missing = value.As<Ref<LogicNotifyData2>>()->playAnimName; });
  plays->PlayStandAnimation();
  hero->PlayAnimation("dance", 0.f, WrapMode::Loop, false);
  hero->set_LockAnimation(true);
  // Refused because of the lock; "stand" is still the current name after the lock is lifted.
  plays->PlayDeathAnimation(true);
  hero->set_LockAnimation(false);
  EXPECT_EQ(missing, "dance");
  EXPECT_EQ(hero->AnimName(), "stand");
  EXPECT_EQ(hero->GetClipLength("death"), 0.5f);

  hero->set_Visible(false);
  // A play on a hidden creature has to take effect, as the progress measured below is that of this
  // clip.
  plays->PlayMoveAnimation(true);
  hero->set_Visible(true);
  hero->GetOrAddComponent<SlowAnimComponent>()->StartSlow(0.25f, 1.f);
  RunFrames();
  // At a quarter of the speed, 0.5 s moves the hand by 0.125. The next 0.6 s pass the one-second
  // limit, after which normal speed is back.
  EXPECT_NEAR(ProgressOver(0.5f), 0.125f, 0.01f);
  RunSeconds(0.6f);
  EXPECT_NEAR(ProgressOver(0.25f), 0.25f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Players, Animation, testing::Values(TestModels::kHero, TestModels::kAnimatorHero));

}  // namespace
