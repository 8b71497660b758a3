/*
 * Plays two short clips on a puppet with one bone and reads the bone's x to tell which clip moved
 * it and how far. The clip walk makes x equal to its time, from 0 to 2, and hit makes it 10 plus
 * its time, up to 11, so a blend of both shows their weights too. The tests ask the player for
 * clips, run engine time, then check x, the states and whether references to them still hold.
 */
#include "engine/animation/clip_player.h"

#include <gtest/gtest.h>

#include "support/test_engine.h"
#include "test_clips.h"

namespace Engine {
namespace {

class ClipPlayerTest : public testing::Test, protected TestEngine, protected Puppet {
 protected:
  ClipPlayerTest() {
    player->AddClip(*Slide("walk", 0, 2, 2), "walk");
    player->AddClip(*Slide("hit", 10, 11, 1), "hit");
  }

  Ref<ClipState> State(std::string_view name) { return player->GetState(name); }

  Ref<ClipPlayer> player = root->AddComponent<ClipPlayer>();
};

TEST_F(ClipPlayerTest, WrapModes) {
  // A clip played backwards starts from its end: at speed -0.5, 2.5 seconds take walk from 2 down
  // to 0.75. At speed 1, Loop wraps 2.5 to 0.5, and PingPong turns back to 1.5.
  const struct {
    WrapMode mode;
    float speed;
    float x;
    bool enabled;
  } cases[] = {
      {WrapMode::Default, 1, 2, false},     {WrapMode::Once, -1, 0, false},      {WrapMode::Loop, 1, 0.5f, true},
      {WrapMode::Loop, -1, 1.5f, true},     {WrapMode::PingPong, 1, 1.5f, true}, {WrapMode::ClampForever, 1, 2, true},
      {WrapMode::Once, -0.5f, 0.75f, true},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(EnumName(expected.mode) + " at " + std::to_string(expected.speed));
    player->Stop();
    State("walk")->set_wrapMode(expected.mode);
    State("walk")->set_speed(expected.speed);
    player->Play("walk");
    RunSeconds(2.5f);
    EXPECT_FLOAT_EQ(x(), expected.x);
    EXPECT_EQ(State("walk")->enabled(), expected.enabled);
    // A state that ends by itself goes back to time 0, while ClampForever stays enabled at its
    // last pose.
    EXPECT_EQ(State("walk")->time() != 0, expected.enabled);
  }
}

TEST_F(ClipPlayerTest, ACrossFadeIsInSecondsAndKeepsATimeSetBefore) {
  player->Play("walk");
  State("hit")->set_time(0.25f);
  player->CrossFade("hit", 0.5f);
  RunSeconds(0.25f);
  // Halfway through the fade both clips weigh the same: walk stands at 0.25, and hit at 10.5
  // because it began at 0.25.
  EXPECT_NEAR(x(), (0.25f + 10.5f) / 2, 1e-4f);
  RunSeconds(0.25f);
  EXPECT_FLOAT_EQ(x(), 10.75f);
  EXPECT_FALSE(player->IsPlaying("walk"));
}

TEST_F(ClipPlayerTest, AQueuedCopyRestartsItsClipAndDiesWhenItStops) {
  player->Play("walk");
  RunSeconds(1);
  const Ref<ClipState> copy = player->CrossFadeQueued("walk", 0.25f, QueueMode::PlayNow);
  // Set on the original after the copy was made, yet the copy loops too: its 2.5 seconds give 0.5.
  State("walk")->set_wrapMode(WrapMode::Loop);
  EXPECT_NE(copy->name().find("walk"), std::string::npos);
  RunSeconds(2.5f);
  EXPECT_FLOAT_EQ(x(), 0.5f);
  EXPECT_FALSE(State("walk")->enabled());
  EXPECT_TRUE(player->IsPlaying("walk"));

  player->CrossFade("hit", 0.125f);
  RunSeconds(0.25f);
  EXPECT_FALSE(copy);
  EXPECT_EQ(player->states().size(), 2u);
}

TEST_F(ClipPlayerTest, AStoppedCopyThatOnlyALeaseHeldIsReusedFromItsStart) {
  const Lease<ClipState> first = player->CrossFadeQueued("walk", 0.f, QueueMode::PlayNow);
  // The Ref from Lock ends with this statement; one kept here would stop the copy from being
  // reused.
  const Object* firstObject = first.Lock().identity();
  RunSeconds(0.5f);
  const Ref<ClipState> held = player->CrossFadeQueued("hit", 0.f, QueueMode::PlayNow);
  EXPECT_FALSE(first);  // the lease ends with the copy's use

  const Ref<ClipState> second = player->CrossFadeQueued("walk", 0.f, QueueMode::PlayNow);
  EXPECT_EQ(second.identity(), firstObject);
  EXPECT_EQ(second->time(), 0.f);
  EXPECT_TRUE(second->enabled());
  EXPECT_NE(second->name().find("walk"), std::string::npos);
  EXPECT_FALSE(held);  // a copy that somebody holds is never reused, and tests as absent once stopped
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(x(), 0.5f);
  EXPECT_EQ(player->states().size(), 3u);
}

TEST_F(ClipPlayerTest, TheQueueWaitsForTheOthersAndANewRequestDropsIt) {
  player->Play("hit");
  const Ref<ClipState> second = player->CrossFadeQueued("walk", 0.25f);
  const Ref<ClipState> third = player->CrossFadeQueued("hit", 0.25f);
  RunSeconds(0.5f);
  EXPECT_FALSE(second->enabled());
  RunSeconds(0.75f);
  // The fade of 0.25 begins that long before hit ends, at 0.75, so at 1.25 walk has run for 0.5.
  EXPECT_FLOAT_EQ(second->time(), 0.5f);
  EXPECT_FALSE(third->enabled());

  player->Play("walk");
  EXPECT_FALSE(second);
  EXPECT_FALSE(third);
}

TEST_F(ClipPlayerTest, AnInactiveNodeIgnoresRequestsAndComesBackWithItsDefaultClip) {
  player->set_clip(player->GetClip("walk"));
  player->Play("hit");
  root->SetActive(false);
  EXPECT_FALSE(player->Play("hit"));
  EXPECT_FALSE(player->CrossFadeQueued("hit"));
  EXPECT_FALSE(player->isPlaying());
  root->SetActive(true);
  // The default clip starts by itself, not the hit that played before.
  EXPECT_TRUE(player->IsPlaying("walk"));
  EXPECT_TRUE(root->Clone()->GetComponent<ClipPlayer>()->GetState("hit"));
}

TEST_F(ClipPlayerTest, StatesEndWithTheirClipOrPlayer) {
  const Ref<ClipState> walk = State("walk"), hit = State("hit"), copy = player->CrossFadeQueued("walk");
  player->RemoveClip(*walk->clip());
  EXPECT_FALSE(walk);
  EXPECT_FALSE(copy);

  player->Play("hit");
  hit->clip()->DestroyNow();
  RunFrames();
  EXPECT_FALSE(player->isPlaying());
  root->DestroyNow();
  // The Ref still exists after the player is gone, but using its state throws.
  EXPECT_THROW(hit->set_enabled(true), NullReference);
  EXPECT_EQ(log.Errors(), "");
}

}  // namespace
}  // namespace Engine
