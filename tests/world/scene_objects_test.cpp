/*
 * Checks the life of scene objects from creation through update, death and release to reuse from a
 * pool, along with lookups, colliders, portals and role actions. Tests create objects through the
 * shared registry, let frames run and compare states, clip names and recorded messages. Much of
 * the work is spread over frames or put off to the next one, so whether a check stands before or
 * after RunFrames matters. The fixture fails a test that leaves errors in the log, so tests that
 * provoke errors read and clear it first.
 */
#include <gmock/gmock.h>

#include "engine/render/renderer/renderer.h"
#include "engine/scene/time.h"
#include "logic/animation/animation_name.h"
#include "support/test_realm.h"
#include "world/objects/asyn_logic_object.h"
#include "world/objects/logic_object_interface.h"
#include "world/objects/player_actions.h"

namespace {

using ActionLua::ActionLuaController;
using Message = ELogicalMessageType;
using testing::ElementsAre;

// Stands in where a test needs the object itself and does not look at its body.
constexpr const char* kNoModel = "###";

// Lets a test act from inside the update pass, where releasing or creating objects touches the
// very list being walked.
struct OnEachUpdate final : ComponentBase {
  explicit OnEachUpdate(Action call) : call(std::move(call)) {}
  void Update() override { call(); }
  Action call;
};

class SceneObjects : public testing::Test, public TestRealm {
 protected:
  ~SceneObjects() override { EXPECT_EQ(log.Errors(), ""); }

  // Reads the type name through the current action, so the creature must have one.
  static std::string ActionOf(const Ref<CreatureObject>& creature) { return creature->GetNowAction()->__Type(); }

  LogicObjectManager& registry = Registry();
  ActionInterface& actions = ActionInterface::Instance();
};

TEST_F(SceneObjects, AHundredAppearFiveAFrameNewestFirst) {
  SpawnNpc(At(0, 0))->Release();  // the model is at hand from here on
  std::vector<Ref<NpcObject>> crowd;
  for (int i = 1; i <= 100; ++i) crowd.push_back(registry.CreateNPC(i, i, TestModels::kHero, true));
  for (int shown = 0; shown <= 100; shown += 5) {
    // Checked before the frame runs, so the first round expects no bodies at all. After one frame
    // `shown` is 5 and just indices 95 to 99 have one; after twenty frames the whole crowd has.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(bool(crowd[i]->MainBody()), i >= 100 - shown) << i << " of " << shown;
    RunFrames();
  }
}

TEST_F(SceneObjects, ASceneChangeKeepsOnlyTheLocalPlayer) {
  const auto removed = Record(Message::RemoveObject), pooled = Record(Message::ReleaseObject);
  SpawnPlayer(false, At(1, 1));
  const auto hero = SpawnPlayer(true, {5, 40, 5});
  SpawnNpc(At(2, 2));
  registry.CreateGroundItem(1, 50, TestModels::kSword, true);
  const auto portal = registry.CreatePortal(1, 0, kNoModel, true);
  // Asking again with the same second argument gives the existing portal back, so there is one
  // portal to count below.
  EXPECT_EQ(registry.CreatePortal(2, 0, kNoModel, true), portal);

  LogicalMessageNotify::Instance().Notify(Message::RequestSceneLoad);
  EXPECT_EQ(registry.GetObjectCount(), 1);
  EXPECT_EQ(registry.GetRoleForIndex(0), hero);
  EXPECT_EQ(registry.GetNpcListCount() + registry.GetGroundItemListCount() + registry.GetPortalListCount(), 0);
  // The four are the other player, the NPC, the ground item and the portal. They leave the
  // registry at once, but their release is put off to the next frame.
  EXPECT_EQ(std::pair(removed->Count(), pooled->Count()), std::pair(4, 0));
  // The portal is already on its way out; releasing it again must not bring a fifth message.
  portal->Release();
  RunFrames();
  EXPECT_EQ(std::pair(removed->Count(), pooled->Count()), std::pair(4, 4));
  EXPECT_EQ(portal->State(), "None");

  LogicalMessageNotify::Instance().Notify(Message::SceneLoadEnd);
  // The hero was spawned at y 40 and is set down on the ground once the scene has loaded.
  EXPECT_EQ(hero->GetPosition(), At(5, 5));
}

TEST_F(SceneObjects, EachIsUpdatedOnceWhateverIsReleasedMeanwhile) {
  std::vector<Ref<NpcObject>> npcs;
  std::vector<int> updated;
  for (int i = 0; i < 6; ++i) {
    npcs.push_back(registry.CreateNPC(i, 0, kNoModel, true));
    npcs[i]->AddComponent("Probe", New<OnEachUpdate>([&, i] {
                            // Recorded before the throw, so 2 is in the list although its update
                            // fails, and 0 must still get its turn after it.
                            updated.push_back(i);
                            if (i == 2) throw Error("a mistake");
                            if (i != 4) return;
                            // Releases one already updated (5), one still to come (1) and the one
                            // being updated (4). The pass runs from the newest down, so 1 is
                            // skipped and nobody is visited twice, even though an NPC is added as
                            // well.
                            for (const int gone : {5, 1, 4}) npcs[gone]->Release();
                            registry.CreateNPC(9, 0, kNoModel, true);
                          }));
  }
  RunFrames();
  EXPECT_THAT(updated, ElementsAre(5, 4, 3, 2, 0));
  EXPECT_THAT(log.Errors(), testing::HasSubstr("a mistake"));
  log.Clear();
}

TEST_F(SceneObjects, AReusedObjectShowsNothingOfItsLastLife) {
  const auto hero = SpawnPlayer(true, At(5, 5));
  hero->Race = 3;
  hero->SetMoveSpeed(9.f);
  hero->set_IsFight(true);
  hero->set_Visible(false);
  // The struggle becomes the current action and the sitting waits behind it, so both places are
  // filled when the hero is released.
  ActionLuaController::Instance().Struggle(*hero, Engine::Time::time(), 100.f);
  ActionLuaController::Instance().Sit(*hero);
  // A lease turns false once its action is given back, which shows that release returns the
  // waiting action too.
  const Lease<IObjectAction> current = hero->GetNowAction(), waiting = hero->GetWaitAction();
  hero->LockAction(nullptr);

  const auto npc = SpawnNpc(At(1, 1));
  const auto body = npc->MainBody();
  npc->SetClassType("Monster");
  npc->AutoAddCollider();
  npc->SetHurtCapsuleCollider("Head_0_0_0_1_2_1");
  npc->setRelese(true, 50.f);
  registry.AddUnableSelect(npc);
  LogicObjectInterface::Instance().MouseInObject(npc);

  bool wasLocal = false;
  // Listeners must still be able to tell that it is the local player who leaves, so the flag may
  // be reset only after this message. The callback refers to locals and is taken off before they
  // go.
  const LogicalMessageNotifyCallback release = [&](const Any&, const Any&) { wasLocal = hero->IsLocal(); };
  LogicalMessageNotify::Instance().AddNotify(Message::ReleaseObject, release);
  npc->Release();
  hero->Release();
  RunFrames();
  LogicalMessageNotify::Instance().RemoveNotify(Message::ReleaseObject, release);
  EXPECT_TRUE(wasLocal);
  EXPECT_FALSE(current || waiting);

  // Must be the same object, or the checks that follow would say nothing about leftovers.
  ASSERT_EQ(SpawnPlayer(false, At(0, 0), TestModels::kGiant), hero);
  EXPECT_FALSE(hero->IsLocal() || hero->IsFight() || hero->IsLockAction() || hero->GetWaitAction());
  EXPECT_EQ(std::tuple(ActionOf(hero), hero->Race, hero->GetMoveSpeed()), std::tuple("_Idle", 0, 4.f));
  EXPECT_TRUE(hero->MainBody()->activeInHierarchy());
  ASSERT_EQ(SpawnNpc(At(0, 0)), npc);
  EXPECT_EQ(std::pair(npc->ClassType(), npc->delTime), std::pair(ELogicalClass::Npc, -1.f));
  // The old body is looked at, not the new one: it must lose both the box and the hurt capsule
  // before anyone else uses it.
  EXPECT_FALSE(body->GetComponentInChildren<Engine::Collider>(true));
  EXPECT_TRUE(LogicObjectInterface::Instance().IsCanSelect(npc));
  EXPECT_FALSE(LogicObjectInterface::Instance().GetMouseInObject());
}

TEST_F(SceneObjects, APoolKeepsAHundredAndOneAndNoneTwice) {
  std::vector<Ref<GroundItemObject>> items;
  for (int i = 0; i < 102; ++i) items.push_back(registry.CreateGroundItem(1, i, kNoModel, true));
  // Were the item taken in twice, it would fill two of the 101 places, and a second item besides
  // the first would end in the other state.
  for (int twice = 0; twice < 2; ++twice) registry.DestoryObj(items[50], true);
  registry.ClearAllObject();
  RunFrames();
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->State(), i == 0 ? "None" : "Destory") << i;
}

TEST_F(SceneObjects, ANamesakeReplacesAnNpcUnlessThatIsDying) {
  const auto first = registry.CreateNPC(1, 7, kNoModel, true), dying = registry.CreateNPC(1, 7, kNoModel, true);
  EXPECT_FALSE(first->IsRunning());
  // A dying NPC keeps its body in the scene for the second it was given. A third one with the same
  // ids therefore stands beside it, and the lookup must find the living one.
  dying->setRelese(true, 1.f);
  const auto third = registry.CreateNPC(1, 7, kNoModel, true);
  EXPECT_EQ(registry.FindObjectFromServerGUID(7), third);
  RunSeconds(0.9f);
  EXPECT_TRUE(dying->IsRunning());
  RunSeconds(0.2f);
  EXPECT_FALSE(dying->IsRunning());
}

TEST_F(SceneObjects, LookupsGoByDistance) {
  const auto far = SpawnPlayer(false, At(3, 4)), lost = SpawnPlayer(false, At(0, 0));
  // NaN compares false with everything, which breaks the ordering a sort relies on. A player
  // without a usable position therefore has to be placed last explicitly.
  lost->SetPosition({NAN, 0, 0});
  far->set_UniquelyID(UINT64_MAX);
  registry.PlayerListDistanceSort();
  EXPECT_EQ(registry.GetPlayerForIndex(0), far);
  EXPECT_FALSE(registry.GetMinDistanceCreature(0, nullptr));

  const auto hero = SpawnPlayer(true, At(0, 0));
  const auto npc = SpawnNpc(At(9, 9));
  registry.PlayerListDistanceSort();
  EXPECT_TRUE(registry.GetPlayerForIndex(0) == hero && registry.GetPlayerForIndex(2) == lost);
  // An id of 0 accepts any creature. The other player is 5 away and the NPC about 12.7, and the
  // hero does not count as its own nearest.
  EXPECT_EQ(registry.GetMinDistanceCreature(0, nullptr), far);
  EXPECT_EQ(registry.GetMinDistanceCreature(npc->TableID(), nullptr), npc);
  // The largest id must be printed unsigned, not as -1, and a player at exactly the range of 5 is
  // still included.
  EXPECT_EQ(registry.GetSceneObjectByRange(hero, "Player", 5), "18446744073709551615|3|");
  EXPECT_EQ(registry.FindLogicFromGameObject(npc->MainBody()->FindInTree("Hand")), npc);
}

TEST_F(SceneObjects, TheDistanceComparerAnswersByStepsFromTheLocalPlayer) {
  const stPlayerDistanceComparer comparer;
  // Four steps away either way, the second one diagonally.
  const auto ahead = SpawnPlayer(false, At(0, 4)), aside = SpawnPlayer(false, At(2, 2));
  const auto beyond = SpawnPlayer(false, At(3, 4));
  EXPECT_EQ(comparer.Compare(ahead, beyond), 0) << "no local player";

  SpawnPlayer(true, At(0, 0));
  EXPECT_EQ(comparer.Compare(beyond, ahead), 1);
  EXPECT_EQ(comparer.Compare(ahead, beyond), -1);
  // Steps are counted, not straight distance: 0 + 4 equals 2 + 2, although the second player is
  // nearer as the crow flies. The one beyond is 3 + 4 = 7 steps away.
  EXPECT_EQ(comparer.Compare(ahead, aside), 0);
  // A null player sorts behind a real one.
  EXPECT_EQ(comparer.Compare(nullptr, beyond), 1);
}

TEST_F(SceneObjects, TheHeadHeightHasThreeSources) {
  const auto npc = SpawnNpc(At(1, 1));
  // No node has this name and there is no collider yet, so the head position falls back to the
  // feet.
  npc->set_HpMpName("Nowhere");
  EXPECT_EQ(npc->GetHeadPosition(false), At(1, 1));
  npc->AutoAddCollider();
  const Vector3 size = SceneObject::CalcRenderBounds(npc->MainBody()).size();
  EXPECT_EQ(npc->BoxColliderSize(), Vector3(size.x / 2, size.y, size.z / 2));
  // The collider's height wins over the 99 passed in, which serves as a fallback.
  EXPECT_FLOAT_EQ(npc->CalcHeadHeight(99.f), size.y);

  npc->set_HpMpName("Head");
  npc->SetScale(Vector3::one * 3.f);
  // The named point is 2 above the feet and grows with the scale: 2 times 3 gives 6.
  EXPECT_FLOAT_EQ(npc->GetHeadPosition(false).y, kGroundHeight + 6.f);
  EXPECT_FLOAT_EQ(npc->GetHeadPosition2(false).y, kGroundHeight + 3.5f);
  npc->set_HeadToFootDistance(2.4f);
  // A distance that was set explicitly comes before the point, the collider and the argument.
  EXPECT_EQ(npc->CalcHeadHeight(3.5f), 2.4f);
}

TEST_F(SceneObjects, MalformedHurtCapsulesAreSkipped) {
  const auto npc = SpawnNpc(At(1, 1));
  // The first three entries have too few fields, a letter for a number, and 3 as the direction
  // where 0 to 2 exist; they make up the three reports. Hand gets the one capsule, and neither the
  // unknown node nor the entry after it adds another.
  npc->SetHurtCapsuleCollider(
      "Head_1_2|Head_0_x_0_1_2_1|Head_0_0_0_1_2_3|Hand_0_0.5_0_1_2_2|No_0_0_0_1_2_1|Head_0_0_0_1_2_1");
  const auto capsules = npc->MainBody()->GetComponentsInChildren<Engine::CapsuleCollider>();
  ASSERT_EQ(capsules.size(), 1u);
  EXPECT_EQ(std::tuple(capsules[0]->node().name(), capsules[0]->center().y, capsules[0]->direction()),
            std::tuple("Hand", 0.5f, 2));
  EXPECT_EQ(log.Count("Malformed hurt capsule"), 3);
  log.Clear();
}

TEST_F(SceneObjects, WalkingIntoAPortalPostsItsMessageOnce) {
  const auto transports = Record(Message::Transport_Object), stops = Record(Message::StopSelfMove);
  const auto portal = registry.CreatePortal(1, 90, TestModels::kSword, true);
  portal->SetPosition(At(10, 10));
  const auto hero = SpawnPlayer(true, At(10, 10));
  hero->AutoAddCollider();
  // Another player inside the portal posts nothing either; the count below covers both.
  SpawnPlayer(false, At(10, 10))->AutoAddCollider();
  RunSeconds(1.f);
  EXPECT_EQ(transports->Count(), 0) << "it arrived inside";

  hero->SetPosition(At(5, 10));
  // Gives the physics a few frames to notice that the hero has left, so that walking back counts
  // as a new entry.
  RunFrames(5);
  actions.MoveTo(hero, At(20, 10), 0, false, true);
  RunSeconds(4.f);
  EXPECT_THAT(transports->items(), ElementsAre(Any(portal)));
  EXPECT_EQ(stops->Count(), 1);
  // The target lies behind the portal and could be reached in 3.75 s at the default speed of 4, so
  // an x below 10 shows that the walk was broken off at the portal.
  EXPECT_LT(hero->GetPosX(), 10.f);
}

TEST_F(SceneObjects, WalkingUpToAnNpcStartsTheTalk) {
  const auto talks = Record(Message::Talk_ToNpc);
  const auto hero = SpawnPlayer(true, At(1.5f, 1.5f));
  const auto npc = SpawnNpc(At(9.5f, 1.5f));
  actions.MoveTo(hero, npc->GetPosition(), npc->UniquelyID(), true, true);
  RunFrames(3);
  EXPECT_EQ(hero->AnimName(), "move");
  ASSERT_TRUE(RunUntil([&] { return !talks->empty(); }));
  EXPECT_EQ(npc->AnimName(), "talk");
  // The talk clip has to run to its end even when the NPC is not drawn; a culled animator might
  // hold it back, and "stand" would not follow.
  npc->set_AnimCullType(Engine::AnimationCullingType::AlwaysAnimate);
  RunSeconds(1.f);
  EXPECT_EQ(std::tuple(hero->AnimName(), npc->AnimName(), talks->Count()), std::tuple("stand", "stand", 1));
}

TEST_F(SceneObjects, ASitterGetsUpFirstIfThatCanBeShown) {
  const auto hero = SpawnPlayer(true, At(1, 1), TestModels::kAnimatorHero);
  const auto sitAndDie = [&] {
    ActionLuaController::Instance().Sit(*hero);
    RunSeconds(1.f);
    EXPECT_EQ(hero->AnimName(), "sit");
    LogicObjectInterface::Instance().RoleDieOrRevive(hero, true);
  };
  // The death waits for the "situp" clip: at 0.3 s the hero is still in Sit, and by 0.7 s it is
  // dead.
  sitAndDie();
  RunSeconds(0.3f);
  EXPECT_EQ(std::pair(ActionOf(hero), hero->AnimName()), std::pair(std::string("Sit"), std::string_view("situp")));
  RunSeconds(0.4f);
  EXPECT_EQ(ActionOf(hero), "_Die");

  LogicObjectInterface::Instance().RoleDieOrRevive(hero, false);
  EAnimationName::SitUp = "missing";
  sitAndDie();
  // No time has run since the death was asked for: without a clip to show there is nothing to wait
  // for.
  EXPECT_EQ(ActionOf(hero), "_Die");
}

TEST_F(SceneObjects, ARoleThatDiesUnderThePointerLosesItsHighlight) {
  const auto deaths = Record(Message::ObjectDie);
  const auto npc = SpawnNpc(At(1, 1));
  npc->fHighLightRate = 2.f;
  LogicObjectInterface::Instance().MouseInObject(npc);
  LogicObjectInterface::Instance().RoleDieOrRevive(npc, true);
  EXPECT_EQ(npc->fHighLightRate, 1.f);
  EXPECT_THAT(deaths->items(), ElementsAre(Any(npc)));
}

TEST_F(SceneObjects, OnlyDeathInterruptsAStruggle) {
  const auto hero = SpawnPlayer(true, At(1, 1));
  ActionLuaController::Instance().Struggle(*hero, Engine::Time::time(), 1.f);
  // The pick is kept waiting, not dropped: the struggle lasts its full second, and the pick
  // follows by 1.1 s.
  ActionLuaController::Instance().Pick(*hero);
  RunSeconds(0.9f);
  EXPECT_EQ(hero->AnimName(), "struggle");
  RunSeconds(0.2f);
  EXPECT_EQ(hero->AnimName(), "pick");
  ActionLuaController::Instance().Struggle(*hero, Engine::Time::time(), 1.f);
  actions.Die(hero, {});
  EXPECT_EQ(ActionOf(hero), "_Die");
}

TEST_F(SceneObjects, AnAsynLogicObjectGivesUpOnlyWhatItHolds) {
  const auto declined = New<AsynLogicObject>(TestModels::kSword, ""),
             kept = New<AsynLogicObject>(TestModels::kSword, "");
  // Gives up while its load is still under way. The other object has asked for the same model and
  // must still receive it.
  declined->UnLoadRes();
  bool arrived = false;
  kept->AsyncLoadEnd = [&] { arrived = true; };
  ASSERT_TRUE(RunUntil([&] { return arrived; }));
  EXPECT_FALSE(declined->ResObject());
  EXPECT_TRUE(kept->AsyncLoadEnd) << "scripts still read it after it has run";

  const auto copy = kept->ResGameObject();
  const auto material = copy->GetComponent<Engine::Renderer>()->sharedMaterial();
  // This one holds nothing, so a second unload must not take away a share that belongs to the
  // other; the texture would be lost if it did.
  declined->UnLoadRes();
  RunFrames(3);
  EXPECT_TRUE(material->mainTexture());
  kept->UnLoadRes();
  EXPECT_FALSE(copy);
  EXPECT_FALSE(kept->AsyncLoadEnd);
}

}  // namespace
