/*
 * Tests game objects and the managers around them through Lua, on a grid world with a local
 * player. The fixture readies the managers, loads the grid, makes the global hero and waits for
 * its body, so a test can use it directly. Results are checked by asserts in the scripts, or
 * through recorders of the logic messages that the scripts cause. The recorders have to be in
 * place before the script that they watch.
 */
#include <gtest/gtest.h>

#include "core/memory/gc_controller.h"
#include "support/test_client.h"
#include "support/test_realm.h"

namespace {

class ObjectsFromLua : public testing::Test, public TestWorld<TestClient> {
 protected:
  ObjectsFromLua() {
    ActionEventManager::Instance().Init();
    SearchPathManager::Instance().Init();
    LoadGrid(TestRealm::OpenGrid().Write());
    Lua(R"(
      V = Engine.Vector3
      objects = LogicObjectManager.Instance
      hero = objects:CreatePlayer(1, -1, true, "animator_hero.ab", true)
      hero:SetPositionXYZ(10.5, 2, 10.5))");
    // The ASSERT macros return from the function and cannot stand in a constructor, so a failure
    // here is noted and the test still runs.
    EXPECT_TRUE(RunUntilLua("hero.MainBody ~= nil"));
  }
  /// The object manager outlives this client: the players that a test made, the hero too, go, or a later test's hero
  /// would find them still listed where it stands.
  ~ObjectsFromLua() override {
    // Counting down keeps the remaining indexes valid while players leave the list.
    Lua(R"(
      for i = objects:GetPlayerListCount() - 1, 0, -1 do objects:DestoryObj(objects:GetPlayerForIndex(i), true) end)");
    EXPECT_EQ(log.Errors(), "");
  }
};

TEST_F(ObjectsFromLua, RidesFliesAndLeavesNothingBehind) {
  // The hero was made with id -1, which reads as 18446744073709551615 when taken as unsigned 64
  // bits; the list closes an id with a bar.
  Lua(R"(
    assert(hero.IsLocal and PlayerObject.LocalPlayer == hero)
    assert(objects:GetSceneObjectByRange(hero, ELogicalClass.Player, 1) == "18446744073709551615|")
    assert(objects:GetSceneObjectByRange(hero, nil, 1) == nil)
    EquipmentManager.Instance:SetPart(hero, "weapon", 1, "sword.ab", "Hand", 1, V.zero, V.zero, false, false)
    MountManager.Instance:UseMount(hero, "animator_hero.ab", "Head", V.zero, 0, false, 3, 1, 1))");
  ASSERT_TRUE(RunUntilLua(
      "hero.AnimName == 'ridestand' and EquipmentManager.Instance:GetPart(hero, 'weapon').MainBody ~= nil"));
  Lua(R"(
    flying = FlyingController.Instance
    flying:SetFlyModel(hero, "shield.ab", "")
    assert(flying:EntryFlyAction(hero, 20, 0)))");
  ASSERT_TRUE(RunUntilLua("hero:GetNowAction():GetNowState() == FlyingState.Move"));
  // The goal is given as (15, 15) and the arrival is expected in the middle of that cell, at 15.5.
  // arrived becomes true when the flight succeeded, for this hero and with a true note.
  Lua(R"(
    assert(not MountManager.Instance:MountObject(hero).MainBody.activeSelf)
    assert(flying:AutoFlying(V(15, 20, 15), function(ok, who, note) arrived = ok and who == hero and note end, true)))");
  ASSERT_TRUE(RunUntilLua("arrived == true"));
  // root is kept because the hero's node is examined for leftovers after ClearAllObject.
  Lua(R"(
    assert(hero:GetPosition() == V(15.5, 20, 15.5))
    root = hero.RenderGameObject
    objects:ClearAllObject())");
  RunFrames(3);
  GCController::GC();
  Lua("assert(root.childCount == 0 and root:GetComponent(ThirdPersonCamera) == nil and not PlayerObject.LocalPlayer)");
}

TEST_F(ObjectsFromLua, ATempActionFollowsItsScript) {
  Lua(R"(
    steps = {}
    action = TempAction.GetNewAction()
    action:Init(hero)
    action.__Type, action.RunState, action.CurActionType = "Dance", true, RoleAction.Base.EActionCancelType.DontCancel
    for _, step in ipairs {"Begin", "End", "Recover"} do
      action.ActionNotify:AddNotify("TempAction" .. step, function(a) steps[#steps + 1] = a.__Type .. step end)
    end
    hero:AddAction(action)
    ActionLua.ActionLuaController.Instance:Talk(hero))");
  RunFrames(3);
  Lua("action.RunState = false");
  RunFrames(2);
  // The joined steps end in DanceRecover and idle1 follows after a space, so __Type itself must be
  // empty again by then.
  EXPECT_EQ(Lua("return table.concat(steps, ' ') .. action.__Type .. ' ' .. hero.AnimName").text(),
            "DanceBegin DanceEnd DanceRecover idle1");
}

TEST_F(ObjectsFromLua, TheSmallFacadesAnswer) {
  // The global functions have no effect until GetLuaDelegate has been called: before it the
  // answers are false and the empty string. A nil from the script becomes an empty string. Six
  // members are added but five stay, so index 4 holds x = 5 and index 5 gives 0. IsVisible raises
  // an error before InitFrustumPlanes.
  Lua(R"(
    local fight, paths, team = FightManager.Instance, ResourcePathManager.Instance, TeamMgr.Instance
    function __CanAttack(role) return role == hero end
    function __GetResourcePathByID(id) return id == 3 and "three" or nil end
    assert(not fight:CanAttack(hero) and paths:GetResourcePathByID(3) == "")
    fight:GetLuaDelegate()
    paths:GetLuaDelegate()
    assert(fight:CanAttack(hero) and paths:GetResourcePathByID(3) == "three" and paths:GetResourcePathByID(4) == "")

    for i = 1, 6 do team:AddTeamMemberPos(-i, i, i) end
    assert(team.memberNum == 5 and team:IsLocalPlayer(0) and not team:IsLocalPlayer(1))
    assert(team:GetTeamMemberPos(4).x == 5 and team:GetTeamMemberPos(5).x == 0)

    local camera = Engine.Node("Eye")
    camera.tag = "MainCamera"
    camera:AddComponent(Engine.Camera)
    camera.position = V(10, 3, 0)
    local render = RenderObjectInterface.Instance
    assert(not pcall(render.IsVisible, render, hero.MainBody))
    render:InitFrustumPlanes()
    assert(render:IsVisible(hero.MainBody) and render:IsInView(V(10, 3, 5)) and not render:IsInView(V(10, 3, -5))))");
}

TEST_F(ObjectsFromLua, AnArrivalMeetsOnlyTheTargetThatTheWalkNamed) {
  // Every walk ends through the hook, and one without a target names id 0, which objects unknown to the server share.
  const auto transports = TestRealm::Record(ELogicalMessageType::Transport_Object);
  Lua(R"(
    objects:CreatePortal(1, 0, "###", true)
    objects:CreatePortal(2, 7, "###", true)
    local arrive = RoleAction.SubAction.MovementAction.MoveComplete
    arrive(hero, 0)
    arrive(hero, 7))");
  // The arrival at 0 must not count, although a portal with id 0 exists. ASSERT stops the test
  // before the first item could be read from an empty list.
  ASSERT_EQ(transports->Count(), 1);
  EXPECT_EQ(transports->items()[0].AsObject<PortalObject>()->UniquelyID(), 7u);
}

TEST_F(ObjectsFromLua, OnlyTheLocalPlayersCooldownsAndSlidesAreReported) {
  const auto cooldowns = TestRealm::Record(ELogicalMessageType::StarCD);
  const auto slides = TestRealm::Record(ELogicalMessageType::SlipSelfTo);
  // The loop gives id 1 to a player made as not local and id 2 to the hero, so the cooldown record
  // must hold the 2 alone.
  Lua(R"(
    for id, who in ipairs {objects:CreatePlayer(1, 2, false, "###", true), hero} do
      Skill.SkillCDManager.startCDNotify(who, id)
      RoleAction.SubAction.SlipAction.m_TellServerSlip(who, id, V.zero, V.one, 1)
    end)");
  EXPECT_EQ(cooldowns->items(), std::vector<Any>{2});
  EXPECT_EQ(slides->Count(), 1);
}

}  // namespace
