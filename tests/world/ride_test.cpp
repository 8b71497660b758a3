/*
 * Drives a local player through riding and flying in a simulated realm and checks what can be seen
 * of it: clip name, seat height, position, action and recorded messages. The base fixture spawns
 * the hero and loads the mount's model; one derived fixture works the mount manager, the other the
 * flying controller. A test gives an order, lets frames or seconds run, then reads the state, so
 * the times it waits are part of what it checks. The managers are singletons that outlive a test,
 * which is why mode clips and several limits are put back afterwards.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "base/scope_exit.h"
#include "engine/scene/time.h"
#include "logic/animation/animation_name.h"
#include "logic/material/model_material_component.h"
#include "support/test_realm.h"
#include "world/input/role_move_manager.h"
#include "world/objects/player_actions.h"
#include "world/ride/flying_controller.h"
#include "world/ride/mount_component.h"
#include "world/ride/mount_manager.h"

namespace {

using Message = ELogicalMessageType;
using testing::ElementsAre;

/// The mount is the figure with an animator. Its head, 2 high, is the seat.
constexpr const char* kMount = TestModels::kAnimatorHero;

class Ride : public testing::Test, public TestRealm {
 protected:
  // The member initialisers run before this body, so the hero already stands in the realm when the
  // model is fetched.
  Ride() { SpawnNpc(At(0, 0), kMount)->Release(); }  // the model is at hand from here on
  // An error in the log fails a test even when its own checks pass. The body runs after the
  // derived fixture's destructor and before the realm's, so the inherited log still exists here.
  ~Ride() override { EXPECT_EQ(log.Errors(), ""); }

  // The height is local to the body's parent: 0 on foot, 2 in the seat, and in between while
  // getting up or down.
  float SeatHeight() const { return hero->MainBody()->localPosition().y; }

  const Ref<PlayerObject> hero = SpawnPlayer(true, At(10.5f, 10.5f));
  ActionInterface& actions = ActionInterface::Instance();
};

class Riding : public Ride {
 protected:
  // The mode table belongs to a singleton, so a clip left in it would reach later tests. A mode
  // that was set twice is listed twice, and putting it back twice does no harm.
  ~Riding() override {
    for (const int mode : m_modes) RoleMoveManager::Instance().SetModeAniName(mode, "ridestand", "ridestand");
  }

  /// In that mode the rider stands on the mount with `clip`, until the test ends.
  void SetRideStand(int mode, const std::string& clip) {
    RoleMoveManager::Instance().SetModeAniName(mode, "ridestand", clip);
    m_modes.push_back(mode);
  }

  // With `atOnce` the rider is in the saddle within three frames; without it the "rideup" clip
  // plays first. The wait for a body applies to kMount alone, because a mount with an empty model
  // has no body to wait for.
  Ref<MountObject> Mount(bool atOnce, const std::string& model = kMount, int mode = 0) {
    mounts.UseMount(*hero, model, "Head", {}, mode, atOnce, 3.f, 1.f, 1.f);
    const Ref<MountObject> mount = mounts.MountObject(*hero);
    if (model == kMount) AwaitBody(*mount, model);
    return mount;
  }

  MountManager& mounts = MountManager::Instance();

 private:
  std::vector<int> m_modes;
};

TEST_F(Riding, MountsPitchesStridesAndDismounts) {
  // Gives the rider a head point of its own, so that the height check below can tell which of the
  // two points is in use.
  hero->set_HpMpName("Hand");
  const auto mount = Mount(false);
  const auto horse = mount->MainBody();
  // An eighth of a second in, the seat should be about halfway up: 1 of 2, give or take 0.3. Until
  // the rider is up, the mount stays hidden and getting down is refused.
  RunSeconds(0.125f);
  EXPECT_EQ(hero->AnimName(), "rideup");
  EXPECT_NEAR(SeatHeight(), 1.f, 0.3f);
  EXPECT_FALSE(horse->activeSelf() || mounts.CanDownMount(*hero));
  RunSeconds(0.6f);
  EXPECT_EQ(hero->AnimName(), "ridestand");
  EXPECT_FLOAT_EQ(SeatHeight(), 2.f);
  EXPECT_TRUE(horse->activeInHierarchy() && mounts.CanDownMount(*hero));
  EXPECT_NEAR(hero->HeadToFootDistance(), 1.f, 0.1f) << "the mount's point, not the rider's";

  // A thin floor tilted by 20 degrees that rises along the hero's way. Walking straight up it, the
  // forward vector's y should come to sin 20°, about 0.34.
  AddBlock(ELayerName::Floor, At(10.5f, 14.f), {10, 0.01f, 30})->set_eulerAngles({-20, 0, 0});
  hero->SetMoveSpeed(6.f);
  hero->StepSpeed = 4.f;
  actions.MoveTo(hero, At(10.5f, 27.f), 0, false, true);
  RunSeconds(1.5f);
  EXPECT_NEAR(hero->GetForwardY(), std::sin(20.f * Engine::Math::Deg2Rad), 0.03f);
  EXPECT_EQ(std::pair(hero->AnimName(), mount->CurAniName()),
            std::pair(std::string_view("ridemove"), std::string("move")));
  // The mount strides at its own pace: 6 over the hero's StepSpeed of 4 would give 1.5, whereas 2
  // is 6 over the 3 that Mount passes on.
  EXPECT_EQ(mount->animator->speed(), 2.f);

  mounts.DismissMount(*hero);
  RunFrames(3);
  EXPECT_EQ(hero->AnimName(), "ridedown");
  EXPECT_NEAR(hero->GetForwardY(), 0.f, 0.001f);
  RunSeconds(0.6f);
  // Getting down does not cancel the walk. The target is 16.5 away, which takes 2.75 s at speed 6,
  // and only a little over 2.1 s have passed, so the hero goes on with "move" on foot.
  EXPECT_EQ(std::pair(hero->AnimName(), SeatHeight()), std::pair(std::string_view("move"), 0.f));
  EXPECT_TRUE(mounts.CanUpMount(*hero));
  EXPECT_EQ(hero->HeadToFootDistance(), SceneObject::kHeadHeightNotSet);
  EXPECT_EQ(mount->State(), "None");
  // The body is shared through a pool, so the doubled playing speed must not stay on it for its
  // next user.
  EXPECT_EQ(horse->GetComponent<Engine::Animator>()->speed(), 1.f);
  hero->SetMoveSpeed(2.f);
  // On foot the hero's own stride counts again: speed 2 over StepSpeed 4 gives 0.5.
  EXPECT_EQ(hero->AnimComp()->GetPlayAnimationSpeed(), 0.5f);
}

TEST_F(Riding, TheMountHidesDuringOtherActions) {
  SetRideStand(4, "sit");
  const auto horse = Mount(true, kMount, 4)->MainBody();
  RunFrames(3);
  EXPECT_EQ(hero->AnimName(), "sit");
  // Picking is no ride action: the mount is hidden and the hero brought down to 0, but the ride
  // itself goes on. Idle is therefore enough to bring back the mount, the seat at 2 and the clip
  // of mode 4.
  ActionLua::ActionLuaController::Instance().Pick(*hero);
  RunFrames(2);
  EXPECT_TRUE(!horse->activeSelf() && SeatHeight() == 0.f && hero->AnimName() == "pick");
  actions.Idle(hero);
  RunFrames(2);
  EXPECT_TRUE(horse->activeSelf() && SeatHeight() == 2.f && hero->AnimName() == "sit");
}

/// A clip that is not a rider's, such as a story's "talk", would stand the seated rider upright, and so would the last
/// frame it leaves: the rider is handed back its ride clip at once, standing or moving.
TEST_F(Riding, ASeatedRiderKeepsTheRideClips) {
  Mount(true);
  RunFrames(3);
  ASSERT_EQ(hero->AnimName(), "ridestand");
  hero->PlayAnimation("talk", 0.2f, Engine::WrapMode::Once, false);
  RunFrames();
  EXPECT_EQ(std::pair(hero->AnimName(), SeatHeight()), std::pair(std::string_view("ridestand"), 2.f));
  hero->SetMoveSpeed(6.f);
  // The second half repeats the intrusion on the move. It expects "ridemove", so the clip handed
  // back has to follow what the rider is doing and not simply be the standing one.
  actions.MoveTo(hero, At(10.5f, 20.f), 0, false, true);
  RunFrames(3);
  hero->PlayAnimation("talk", 0.2f, Engine::WrapMode::Once, false);
  RunFrames();
  EXPECT_EQ(hero->AnimName(), "ridemove");
}

/// Whether the clip is a rider's is kept from frame to frame; a new mode table or a new body asks again.
TEST_F(Riding, ARiderClipThatTheModeNoLongerNamesIsReplaced) {
  SetRideStand(5, "ready");
  Mount(true, kMount, 5);
  RunFrames(3);
  ASSERT_EQ(hero->AnimName(), "ready");
  hero->PlayAnimation("talk", 0.2f, Engine::WrapMode::Once, false);
  RunFrames(2);
  ASSERT_EQ(hero->AnimName(), "ready");

  // Nothing about the rider changes here, only the table. "ready" was a rider's clip a frame ago
  // and is now as foreign as "talk", so an answer kept from before would leave it playing.
  SetRideStand(5, "struggle");
  RunFrames();
  EXPECT_EQ(hero->AnimName(), "struggle") << "the answer for the clip was worked out under the old table";
}

TEST_F(Riding, GettingDownDuringAnotherActionIsOverAtOnce) {
  const auto mount = Mount(false);
  RunSeconds(1.f);
  ActionLua::ActionLuaController::Instance().Pick(*hero);
  RunFrames(2);
  mounts.DismissMount(*hero);
  RunFrames();
  // After the pick has hidden the mount there is no descent to show, so the hero can mount again
  // right away instead of after the 0.6 s that a normal descent is given.
  EXPECT_TRUE(mounts.CanUpMount(*hero) && SeatHeight() == 0.f);
  EXPECT_EQ(mount->State(), "Destory");
  EXPECT_EQ(hero->AnimName(), "pick") << "no ride-down clip over the other action";
}

TEST_F(Riding, ARemovedMountComponentTakesTheMountsMaterialsOffTheRider) {
  hero->AddModelMaterialComponent();
  const auto materials = hero->ModelMaterialComp();
  const int own = materials->OrignalMatData()->Count();
  Mount(true);
  RunFrames(2);
  // Makes sure that the mount did add materials; otherwise the last check would hold without
  // anything having been taken off.
  ASSERT_GT(materials->OrignalMatData()->Count(), own);
  // Takes the component away directly, without DismissMount, so the clean-up has to come from the
  // removal itself.
  hero->RemoveComponent(MountComponent::CompName);
  EXPECT_EQ(materials->OrignalMatData()->Count(), own) << "the mount's body goes back to the pool";
}

TEST_F(Riding, DismountingHalfwayUpPlaysTheWholeDescent) {
  Mount(false);
  RunSeconds(0.2f);
  const float height = SeatHeight();
  mounts.DismissMount(*hero);
  RunFrames();
  // The descent starts from the height reached so far; the seat must not jump to the full 2 first.
  EXPECT_EQ(std::pair(hero->AnimName(), SeatHeight()), std::pair(std::string_view("ridedown"), height));
}

TEST_F(Riding, WithoutAModelOrAClipTheRiderStillGetsBackOnItsFeet) {
  Mount(false, "");
  // The walk is nearly 40 long, so the hero is still under way in both halves, and "move" is what
  // shows once it is off the mount.
  actions.MoveTo(hero, At(50, 10), 0, false, true);
  RunFrames(3);
  mounts.DismissMount(*hero);
  // No frame has run since the dismissal: without a body the dismount is complete when the call
  // returns.
  EXPECT_TRUE(mounts.CanUpMount(*hero));
  EXPECT_EQ(hero->AnimName(), "move");

  // The scoped value puts the real clip name back when the test ends. With no clip to time the
  // descent, 0.2 s must be enough to be on foot again.
  const ScopedValue<std::string> rideDown(EAnimationName::RideDown, "missing");
  Mount(true);
  RunFrames(3);
  mounts.DismissMount(*hero);
  RunSeconds(0.2f);
  EXPECT_EQ(hero->AnimName(), "move");
}

class Flight : public Ride {
 protected:
  Flight() { hero->SetMoveSpeed(20.f); }

  // The wait covers the whole rise, so a test that calls this goes on at height 10 and gets the
  // action that is then current.
  Ref<FlyingAction> TakeOff() {
    EXPECT_TRUE(flying.EntryFlyAction(*hero, 0.f, 0));
    RunSeconds(0.7f);
    return Cast<FlyingAction>(hero->GetNowAction());
  }
  // Returns whether the flight was accepted, while the outcome arrives later in `results`: true
  // for an arrival, false otherwise. The callback writes into the fixture, so it must not be
  // called after the fixture is gone.
  bool AutoFly(const Vector3& target) {
    return flying.AutoFlying(target, [this](bool arrived, const auto&, const Any&) { results.push_back(arrived); }, {});
  }

  FlyingController& flying = FlyingController::Instance();
  // Both lists record from the fixture's construction on and are not emptied during a test, so
  // checks compare the full history of messages.
  const Ref<List<Any>> heights = Record(Message::SetSelfHeight), limits = Record(Message::FlyingLimit);
  std::vector<bool> results;
};

TEST_F(Flight, TakesOffStopsAtAWallMeetsTheCeilingAndLands) {
  const auto cloud = flying.SetFlyModel(*hero, kMount, "Head")->MountObject();
  AwaitBody(*cloud, kMount);
  EXPECT_FALSE(cloud->MainBody()->activeSelf());
  ASSERT_TRUE(TakeOff()->CanMove());
  EXPECT_EQ(std::tuple(hero->GetPosY(), SeatHeight(), hero->AnimName()), std::tuple(10.f, 2.f, "flystand"));
  EXPECT_TRUE(cloud->MainBody()->activeInHierarchy());
  EXPECT_THAT(heights->items(), ElementsAre(Any(10.f)));
  // Dying is asked for in mid-flight and must not end the flight: the checks below still find the
  // hero steering and flying.
  actions.Die(hero, {});

  // The wall's near face is at x 40, and the hero stops 1 short of it at 39. In 3.5 s at speed 20
  // it could have covered 70, so it pushes against the wall for a while, yet the limit is reported
  // once.
  AddBlock(ELayerName::Default, {40.5f, 10, 10}, {1, 200, 200});
  flying.Flying(Vector3::right);
  RunSeconds(0.5f);
  EXPECT_EQ(std::pair(hero->AnimName(), cloud->CurAniName()),
            std::pair(std::string_view("flymove"), std::string("move")));
  RunSeconds(3.f);
  EXPECT_NEAR(hero->GetPosX(), 39.f, 0.01f);
  EXPECT_THAT(limits->items(), ElementsAre(Any(3)));
  flying.FlyingStop1(hero);

  flying.MAX_FLY_HEIGHT = 30.f;
  flying.FlyingUpOrDown(Vector3::up);
  RunSeconds(3.f);
  EXPECT_EQ(std::pair(hero->GetPosY(), hero->FlyHeight()), std::pair(30.f, 30.f));
  EXPECT_THAT(limits->items(), ElementsAre(Any(3), Any(2)));

  ASSERT_TRUE(flying.CanExitFlying(hero) && flying.ExitFlyAction(hero, 0.f));
  RunSeconds(1.f);
  EXPECT_EQ(std::tuple(hero->GetPosY(), SeatHeight(), hero->AnimName()), std::tuple(kGroundHeight, 0.f, "stand"));
  // The last height sent has to be 0, so that listeners learn of the landing as well as of the
  // flight.
  EXPECT_EQ(heights->items().back(), Any(0.f));
  EXPECT_FALSE(cloud->IsRunning() || flying.GetMove());
}

/// Held up by a block no higher above it than its climb, the flyer rises over it and flies on; a wall that rises
/// higher still stops it short.
TEST_F(Flight, ItRisesOverWhatItsClimbReachesAndStopsAtWhatItDoesNot) {
  const ScopedValue climb(flying.MAX_CLIMB_HEIGHT, 8.f);
  TakeOff();
  // The block spans y 2 to 12 while the flight is at 10, so 2 of the 8 allowed are enough. The
  // height expected afterwards, 13, is the top plus 1. The block brings no limit message; the
  // single 3 comes from the wall.
  AddBlock(ELayerName::Default, {20.5f, 7, 10.5f}, {1, 10, 4});  // its top 2 above the flight
  AddBlock(ELayerName::Default, {40.5f, 10, 10}, {1, 200, 200});
  flying.Flying(Vector3::right);
  RunSeconds(4.f);
  EXPECT_NEAR(hero->GetPosX(), 39.f, 0.01f);
  EXPECT_TRUE(hero->GetPosY() > 12.f && hero->GetPosY() <= 13.f) << hero->GetPosY() << ": over the block's top";
  EXPECT_EQ(hero->FlyHeight(), 13.f) << "the server hears of the climb";
  EXPECT_THAT(limits->items(), ElementsAre(Any(3)));
}

/// Brought down over a blocked patch, the local player drifts clear of it as it drops, and stands where it can walk.
TEST_F(Flight, ItLandsBesideABlockedPatchWhereItCanWalk) {
  TakeOff();
  std::vector<std::string> rows(kSide, std::string(kSide, '.'));
  // Blocks x 9 to 12 and z 8 to 13 around the hero at 10.5, 10.5. The nearest free cell centre is
  // 2 away along x, at 8.5 or 12.5, against 3 along z.
  for (int z = 8; z <= 12; ++z) rows[z].replace(9, 3, "###");
  LoadGrid(DrawGrid(rows).Write());
  const Ref<List<Any>> stops = Record(Message::StopSelfMove);
  ASSERT_TRUE(flying.CanExitFlying(hero) && flying.ExitFlyAction(hero, 0.f));
  RunSeconds(1.f);
  const RoleMoveManager& walker = RoleMoveManager::Instance();
  EXPECT_TRUE(walker.CanUsePos(hero->GetPosition())) << hero->GetPosX() << ", " << hero->GetPosZ();
  EXPECT_NEAR(std::abs(hero->GetPosX() - 10.5f), 2.f, 0.01f) << "beside the patch, the nearest way out";
  EXPECT_EQ(std::pair(hero->GetPosY(), hero->AnimName()), std::pair(kGroundHeight, std::string_view("stand")));
  EXPECT_EQ(stops->Count(), 1) << "the server hears where it stands";
}

TEST_F(Flight, BothChannelsTogetherDoNotPassAWall) {
  TakeOff();
  AddBlock(ELayerName::Default, {19.f, 10, 10}, {0.2f, 200, 200});  // 12 away along the diagonal
  flying.Flying(Vector3::right);
  flying.FlyingUpOrDown(Vector3::up);
  RunSeconds(2.f);
  // The wall's face is at 18.9. Keeping 1 clear along the diagonal path leaves about 0.71 on x,
  // which gives 18.2; a check of each axis by itself would not yield this figure.
  EXPECT_NEAR(hero->GetPosX(), 18.2f, 0.05f);
}

/// A trigger box in the way, as tall as the flight, is flown through; the wall behind it still stops the flight.
TEST_F(Flight, ATriggerInTheWayStopsNoFlight) {
  TakeOff();
  AddBlock(ELayerName::Trriger, {20.5f, 10, 10}, {1, 200, 200})->GetComponent<Engine::BoxCollider>()->isTrigger = true;
  AddBlock(ELayerName::Default, {40.5f, 10, 10}, {1, 200, 200});
  flying.Flying(Vector3::right);
  RunSeconds(3.f);
  EXPECT_NEAR(hero->GetPosX(), 39.f, 0.01f);
  // One message, from the wall: the trigger neither stops the flight nor counts as a limit.
  EXPECT_THAT(limits->items(), ElementsAre(Any(3)));
}

TEST_F(Flight, ItStaysOverTheGrid) {
  TakeOff();
  flying.Flying(Vector3::left);
  RunSeconds(3.f);
  // The edge is 10.5 away and 3 s would cover 60, so the hero is held in the first column of
  // cells, between 0 and 1.
  EXPECT_NEAR(hero->GetPosX(), 0.5f, 0.5f);
}

TEST_F(Flight, AutoFlightGoesRoundATallObstacleAndCallsBackOnce) {
  BlockFile grid = OpenGrid();
  // The obstacle fills z 0 to 19 on the straight line to the target, far higher than the flight,
  // so the way leads through z 20 or beyond. The end position alone would not show that detour,
  // hence the largest z is tracked frame by frame.
  for (int z = 0; z < 20; ++z) {
    for (int x = 18; x < 22; ++x) grid.heights.push_back({z * kSide + x, 500});
  }
  LoadGrid(grid.Write());
  EXPECT_FALSE(AutoFly({30, 12, 10})) << "on the ground";
  TakeOff();
  ASSERT_TRUE(AutoFly({30, 12, 10}));
  float furthest = 0.f;
  for (int frame = 0; frame < 300; ++frame) {
    RunFrames();
    furthest = std::max(furthest, hero->GetPosZ());
  }
  EXPECT_GE(furthest, 20.f);
  EXPECT_EQ(hero->GetPosition(), Vector3(30.5f, 12, 10.5f));
  flying.RemoveFlyingMode(hero);
  RunFrames(2);
  // The refused request on the ground answers false and the flight answers true on arrival.
  // Leaving flying mode afterwards must not call back again.
  EXPECT_THAT(results, ElementsAre(false, true));
}

TEST_F(Flight, ACallbackMayStartTheNextAutoFlight) {
  TakeOff();
  ASSERT_TRUE(AutoFly({10.7f, 10, 10.7f}));
  EXPECT_THAT(results, ElementsAre(true)) << "its own cell";

  // Ignores how the flight ended and starts another from inside the callback. It adds nothing to
  // `results` itself; the flight it starts does so on arrival.
  const auto flyOn = [this](bool, const auto&, const Any&) { AutoFly({10, 10, 20}); };
  flying.AutoFlying({20, 10, 10}, flyOn, {});
  RunSeconds(2.f);
  flying.AutoFlying({20, 10, 10}, flyOn, {});
  RunFrames(10);
  // Here the callback comes from the stop, so the flight it starts must survive whatever the stop
  // still clears. The three results are the own cell and the two follow-up flights.
  flying.FlyingStop(hero, true);
  RunSeconds(2.f);
  EXPECT_THAT(results, ElementsAre(true, true, true));
  EXPECT_EQ(hero->GetPosition(), Vector3(10.5f, 10, 20.5f));
}

TEST_F(Flight, SteeringEndsWithTheFlightOrThePlayer) {
  TakeOff();
  flying.FlyingUpOrDown(Vector3::up);
  RunFrames(2);
  flying.RemoveFlyingMode(hero);
  RunSeconds(1.f);
  EXPECT_EQ(std::pair(flying.GetMove(), hero->FlyHeight()), std::pair(false, 0.f));

  TakeOff();
  flying.Flying(Vector3::right);
  // The player vanishes while steering is on, so the controller has to let go by itself.
  Registry().ClearAllObject();
  RunFrames(2);
  EXPECT_FALSE(flying.GetMove());
}

TEST_F(Flight, AReusedActionStartsAfreshAndRisesFullyWithoutAClip) {
  const auto first = TakeOff();
  const auto path = New<List<Vector3>>(std::vector{hero->GetPosition(), Vector3(90, 10, 90)});
  flying.FlyMoveForPath(hero, path);
  RunFrames(5);
  flying.RemoveFlyingMode(hero);
  RunFrames(2);
  // The list belongs to the caller: flying along it and breaking off must not use up its points.
  EXPECT_EQ(path->Count(), 2);

  EAnimationName::FlyUp = "missing";
  const Vector3 start = hero->GetPosition();
  EXPECT_EQ(TakeOff(), first);
  // Getting the same action back is what makes this check count: a path or progress left from its
  // last flight would shift x and z or stop the rise short of 10.
  EXPECT_EQ(hero->GetPosition(), Vector3(start.x, 10, start.z));
}

}  // namespace
