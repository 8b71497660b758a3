/*
 * Drives the game logic from Lua in a test client and checks what the running world makes of it.
 * The fixture gives the scripts a maker of creatures; the tests then alternate script steps with
 * frames or seconds of running, since bodies load and animations and actions move on between the
 * steps. Script globals such as hero, old and sword carry the state from one step to the next,
 * while a local ends with its chunk. An error in the log fails a test even if its own checks
 * passed.
 */
#include <gtest/gtest.h>

#include "core/memory/gc_controller.h"
#include "support/mix_capture.h"
#include "support/test_client.h"
#include "support/test_world.h"

namespace {

class LogicFromLua : public testing::Test, public TestWorld<TestClient> {
 protected:
  LogicFromLua() {
    SetGlobal("Keep",
              Any::Of(Delegate<void(ModelObject&)>([this](ModelObject& object) { objects.push_back(&object); })));
    Lua(R"(
      V = Engine.Vector3
      function Near(a, b) return V.Distance(a, b) < 0.02 end
      function Creature(model)
        local creature = CreatureObject()
        creature.AnimComp = ActionAnimationComp()
        creature:Init()
        creature.AnimCullType = Engine.AnimationCullingType.AlwaysAnimate
        Keep(creature)
        if model then creature:LoadModel(model) end
        return creature
      end)");
  }
  ~LogicFromLua() override { EXPECT_EQ(log.Errors(), ""); }
};

TEST_F(LogicFromLua, ACreatureKeepsItsPlaceAndAnimationThroughItsBodies) {
  // The settings are made while MainBody is still nil, so Check proves that they reach a body that
  // comes later. The head is expected at 2 + 2 * size: height 4 for hero.ab and 6 for giant.ab. A
  // yaw of 90 turns forward to the x axis.
  Lua(R"(
    hero = Creature("hero.ab")
    hero:SetPositionXYZ(3, PhysicsUtil.GetGroundHeight(V(3, 0, 4)), 4)
    hero:SetYAngle(90)
    hero.Layer = ELayerName.GetLayerByName(ELayerName.JueSe)
    hero:PlayAnimation(EAnimationName.Run, 0, Engine.WrapMode.Loop, false)
    function Check(size)
      local body = hero.MainBody
      assert(Near(body:FindInTree("Head").position, V(3, 2 + 2 * size, 4)) and Near(body.forward, V(1, 0, 0)))
      assert(hero:GetAnimation():IsPlaying("move") and body:FindInTree("Skin").layer == hero.Layer)
    end
    assert(hero.MainBody == nil))");
  ASSERT_TRUE(RunUntilLua("hero.MainBody ~= nil"));
  Lua("Check(1); old = hero.MainBody; hero:LoadModel('giant.ab')");
  ASSERT_TRUE(RunUntilLua("hero.MainBody ~= old"));
  // There is no wait before this comparison: the body given up in the swap is handed at once to a
  // new creature, with its scale back at one.
  Lua("Check(2); assert(Creature('hero.ab').MainBody == old and Near(old.lossyScale, V.one))");
}

TEST_F(LogicFromLua, BothPlayersReturnFromAHitAndFromAReversePlay) {
  for (const std::string model : {TestModels::kHero, TestModels::kAnimatorHero}) {
    Lua("hero = Creature('" + model + R"(')
      hero.AnimatorCullMode = Engine.AnimatorCullingMode.AlwaysAnimate
      hero.AnimComp:PlayStandAnimation()
      function Progress() return hero.MainBody:FindInTree("Hand").localPosition.z end)");
    ASSERT_TRUE(RunUntilLua("hero.MainBody ~= nil"));
    Lua("hero.AnimComp:PlayInjuredAnimation(false); assert(hero.AnimName:find('behit'))");
    RunSeconds(1.f);
    // Played backwards, the clip starts from its end, so after 0.25 s the hand must still be
    // beyond 0.7. The forward play that follows must be at 0.25, within 0.05; a direction or
    // position kept from the reverse play would show there.
    Lua("assert(hero.AnimName == 'stand'); hero:PlayBackAnimation('sit', 0, Engine.WrapMode.Loop, false)");
    RunSeconds(0.25f);
    Lua("assert(Progress() > 0.7); hero:PlayAnimation('move', 0, Engine.WrapMode.Loop, false)");
    RunSeconds(0.25f);
    Lua("assert(math.abs(Progress() - 0.25) < 0.05)");
  }
}

TEST_F(LogicFromLua, AWeaponAndAnAddedMaterialThroughABodySwap) {
  Lua(R"(
    hero = Creature("hero.ab")
    materials, equipment = hero.ModelMaterialComp, Logic.Component.ExchangePartComponent.GetNewComp()
    hero:AddComponent("ExchangePart", equipment)
    sword = equipment:Exchangepart("weapon", EChangePartType.mountPoint, "sword.ab", "Hand", 1, V.zero, V.zero, true, false)
    hero:PlayAnimation("move", 0, Engine.WrapMode.Loop, false))");
  ASSERT_TRUE(RunUntilLua("sword.isSetSucc"));
  Lua("old = hero.MainBody; hero:LoadModel('giant.ab')");
  ASSERT_TRUE(RunUntilLua("hero.MainBody ~= old"));
  RunFrames(8);
  // OrignalMatData must count 2, as many as the renderers in use, skin and blade. The extra
  // material is looked for after RefreshMaterials. blade is kept in a local so that it can still
  // be examined once clearPart has taken the weapon off.
  Lua(R"(
    assert(Near(sword.MainBody.position, hero.MainBody:FindInTree("Hand").position))
    local skin = hero.MainBody:GetComponentInChildren(Engine.Renderer)
    local blade = sword.MainBody:GetComponentInChildren(Engine.Renderer)
    local flash = Engine.Material(skin.sharedMaterial)
    assert(materials.OrignalMatData.Count == 2)
    for _, renderer in ipairs({skin, blade}) do materials:AddMaterial(renderer, "flash", flash, false) end
    materials:RefreshMaterials()
    assert(skin.sharedMaterials.Count == 2 and blade.sharedMaterials.Count == 2)
    equipment:clearPart("weapon")
    assert(blade.sharedMaterials.Count == 1))");
}

TEST_F(LogicFromLua, ASoundIsHeardEndsOnceAndIsReusedClean) {
  const auto mix = New<MixCapture>();
  // The first TakeLevels throws away what was mixed while a change was settling, so the result
  // covers the last four frames.
  const auto loudness = [&] {
    RunFrames(2);
    mix->TakeLevels();
    RunFrames(4);
    return mix->TakeLevels().both();
  };
  Lua(R"(
    sounds, ends = Sound.SoundController.Instance, ""
    function Play(duration) return sounds:PlaySound("tone.ab", V.zero, duration, function(tag) ends = ends .. tag end, "x", true) end
    first = Play(-1)
    first.Data.Volume = 0.25)");
  ASSERT_TRUE(RunUntilLua("first.MainBody ~= nil"));
  const float quiet = loudness();
  EXPECT_GT(quiet, 0.05f);
  Lua("body = first.MainBody; first.Data.Pitch = 2; first.Mute = true; first.Duration = 0.1");
  RunSeconds(1.f);
  EXPECT_LT(loudness(), 0.001f);

  Lua("assert(ends == 'x' and Play(1) == first and first.MainBody == body and first.Data.Pitch == 1)");
  // The first sound played at volume 0.25, so the reused one at full volume is 4 times as loud.
  // The volume and the mute set before must not stick to the record.
  EXPECT_NEAR(loudness(), 4.f * quiet, 0.02f);
}

TEST_F(LogicFromLua, TheFollowCameraPullsInAtAWallTurnsAndShakes) {
  Lua(R"(
    eye = Engine.Node("eye")
    eye.tag = "MainCamera"
    eye:AddComponent(Engine.Camera)
    follow = Engine.Node("rig"):AddComponent(FollowCameraControl)
    follow:AttachGameObject(Creature().RenderGameObject, false)
    follow:SetCameraHeight(1, false)
    follow:SetCameraDistance(10, true))");
  RunSeconds(3.f);
  Lua("assert(Near(eye.position, V(0, 1, -10)))");
  // The block is 1 deep around z = -5.55, so its near face lies at -5.05. The camera, which wants
  // -10, is expected at -5, just in front of it.
  AddBlock(ELayerName::Trriger, {0.f, 0.f, -5.55f}, {4.f, 10.f, 1.f});
  RunSeconds(2.f);
  Lua("assert(Near(eye.position, V(0, 1, -5))); follow:SetCameraYaw(270, true)");
  RunFrames(2);
  // From yaw 0 the short way to 270 is down from 360, so a value above 270 in mid-turn shows the
  // direction; the long way would pass through smaller ones.
  Lua("assert(follow:GetCameraYaw() > 270)");
  RunSeconds(2.f);
  Lua(R"(
    assert(math.abs(follow:GetCameraYaw() - 270) <= 1 and eye.position.x > 9.9)
    CameraShakeController.Instance:SetData(0, 0, 1, 0.5)
    assert(Near(CameraShakeController.Instance:Update(eye.position, eye), eye.position + eye.forward))
    follow:SetRotate(V(200, 0, 0))
    assert(math.abs(eye.eulerAngles.x - 300) < 0.01))");
}

TEST_F(LogicFromLua, ATableRunsAsAnAction) {
  // left starts at 2: the first Run leaves 1 and returns true, the second leaves 0 and returns
  // false, which ends the action. Hence two Run entries stand before End. AddAction refuses an
  // empty table.
  Lua(R"(
    calls = ""
    local function note(call) return function() calls = calls .. call .. " " end end
    local wave = {__Type = "Wave", left = 2, Begin = note("Begin"), End = note("End"), Recover = note("Recover")}
    function wave:Run() self.left = self.left - 1; note("Run")(); return self.left > 0 end
    function wave:Cancel() return RoleAction.Base.EActionCancelType.DontCancelAndNoWait end
    hero = Creature()
    assert(hero:AddAction(wave) and not hero:AddAction({}))
    assert(hero:GetNowAction().__Type == "Wave"))");
  RunFrames(4);
  EXPECT_EQ(Lua("return calls").text(), "Begin Run Run End Recover ");
}

TEST_F(LogicFromLua, TablesRunAsStates) {
  // The first Update gives update1. With one.next set, the second gives leave1 enter2 without an
  // update, and the third gives update2. EntryState(1) enters without leaving 2 first. No state 9
  // is registered, and after SkipState(9) no enter2 follows although one.next is still set.
  // Registering id 1 again keeps the first table, as setting next on it still takes effect.
  EXPECT_EQ(Lua(R"(
    local machine, calls = Logic.FSM.FSMMachine(), ""
    local function State(id)
      local function note(call) return function() calls = calls .. call .. id .. " " end end
      local state = {GetStateID = function() return id end, CheckTransition = function(self) return self.next end,
                     EntryAction = note("enter"), LeaveAction = note("leave"), UpdateAction = note("update")}
      machine:RegisterState(state)
      return state
    end
    local one, two = State(1), State(2)
    State(1)
    machine:SetDefaultState(1); machine:ResetState(); machine:Update()
    one.next = two
    machine:Update(); machine:Update()
    machine:EntryState(1); machine:SkipState(9); machine:Update()
    machine:Destroy()
    return calls)")
                .text(),
            "update1 leave1 enter2 update2 enter1 leave1 ");
  EXPECT_EQ(log.Count("注册状态机失败:"), 1);
}

TEST_F(LogicFromLua, MountPointsAreParsedOnAWorkerThread) {
  data.Write("Data/points.txt", "hero.ab_#_\r\nFalse\ttop\tHead\tTrue\t0\t1\t0\t0\t0\t0\t");
  Lua(R"(
    local buffer = GameEntry.Base.GameEntryUtils.GetBufferFormFile("points.txt", true)
    GameEntry.Base.AsynParserTextMrg.Instance:Start(0, function(problem) parsed = problem end, buffer))");
  ASSERT_TRUE(RunUntilLua("parsed == ''"));
  SetGlobal("hero", Spawn());
  Lua("assert(Near(MountPoint.MountPointManager.Instance:GetMountPointPosByName(hero, 'top'), V(0, 5, 0)))");
}

TEST_F(LogicFromLua, AHundredCreaturesLeaveNothingBehind) {
  Lua(R"(
    function Make()
      crowd = {}
      for i = 1, 100 do
        local creature = Creature(i % 2 == 0 and "hero.ab" or "animator_hero.ab")
        creature:AddModelMaterialComponent()
        creature.AnimComp:PlayStandAnimation()
        local equipment = creature:AddComponent("ExchangePart", Logic.Component.ExchangePartComponent.GetNewComp())
        crowd[creature] = equipment:Exchangepart("weapon", 1, "sword.ab", "Hand", 1, V.zero, V.zero, true, false)
      end
    end
    function AllDressed()
      for _, part in pairs(crowd) do if not part.isSetSucc then return false end end
      return true
    end)");
  // Whatever still refers to a creature must go before the count: the crowd table, the world's
  // list and the pool of parts. The second collection gives objects that were let go late a chance
  // to be collected too.
  const auto liveAfterARound = [&] {
    Lua("Make()");
    EXPECT_TRUE(RunUntilLua("AllDressed()"));
    Lua("for creature in pairs(crowd) do creature:Release(); creature:Destory() end; crowd = nil");
    objects.clear();
    RunFrames(3);
    ExchangePartController::Instance().Pool().ClearPool();
    for (int i = 0; i < 2; ++i) {
      GCController::GC();
      RunFrames(3);
    }
    for (const char* name : {"CreatureObject", "PartObject", "Hips"}) EXPECT_FALSE(Engine::Node::Find(name)) << name;
    return Object::liveObjects();
  };
  const int64_t warm = liveAfterARound();  // singletons and idle records are made on first use
  // A single object left behind by each creature would make this number 100 higher than warm.
  EXPECT_EQ(liveAfterARound(), warm);
}

}  // namespace
