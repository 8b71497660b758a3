/*
 * Checks skills from their text records to what they do in the world: animations, effects,
 * projectiles, damage, cooldowns, movement and combos. A test defines records, casts them and
 * steps frames, while patched and hooked functions write what happened to the events and played
 * tables. Models and sounds load on their own time, so some tests freeze game time or retry until
 * a load is done. The last test throws random actions at a crowd and then asks that each creature
 * comes to rest.
 */
#include "action/skill/ammo_system.h"
#include "action/skill/skill_script.h"
#include "action_test.h"
#include "core/memory/gc_controller.h"
#include "logic/animation/skill_ani_speed_curve_manage.h"
#include "resource/package/asyn_parser_text.h"
#include "support/mix_capture.h"
#include "support/test_skills.h"

namespace {

// Adds the skill helpers to the action world. They are Lua globals, set up after the base
// constructor has run its own script, whose names they use.
class Skills : public ActionTest {
 protected:
  Skills() {
    // Define joins one record with CRLF, first the line with id, range and aim, then one line per
    // step. Cast adds 100 to the id for the skill itself, so show 1 appears as 101 in events and
    // cooldowns. The local play is declared before the patch so that the new function can reach
    // what Patch returns and pass the call on; a local declared in the same statement would not be
    // visible inside it.
    Lua(R"(
      cooldowns, hits = Skill.SkillCDManager.Instance, Skill.SkillDamageController.Instance
      function Define(id, range, aim, ...)
        Skill.SkillScript.Instance:LoadData(table.concat({id .. "\t\t" .. range .. "\t" .. aim, ...}, "\r\n"))
      end
      function Cast(id, target, point) actions:ReleaseSkill(hero, 100 + id, id, target, point or V.zero, true, true, true) end
      function Playing() return Doing() == "_Skill" and hero:GetNowAction():GetData().showID end
      LogicBaseGlobal.LogicGlobalNotify:AddNotify("TellServerSkill", function(told) Note("told", told.SkillID) end)
      Skill.SkillCDManager.startCDNotify = function(_, id) Note("cooldown", id) end

      played = {}
      local play
      play = Bridge.Patch(Effect.EffectController, "PlayEffect2", function(self, name, at, ...)
        local effect = play(self, name, at, ...)
        played[#played + 1] = {name = name, at = at, effect = effect}
        return effect
      end))");
  }
};

// The foe stands 9 away and the range is 5, so the hero walks first and casts as soon as it is in
// range, with a gap of 4.8 to 5. Nothing is told or cooled down during the opening animation. The
// damage step of the record plays no effect by itself: flame.ab is absent until HappenDamage is
// called, and the two calls on the foe then give one flash and one effect.
TEST_F(Skills, AFarTargetIsWalkedToAndHit) {
  MixCapture mix;
  Lua(R"lua(
    Define(1, 5, "Enemy", "PreAnimation(,attack1,1,0.25)", "PlayAnimation(,skill1,1)", "PlaySound(,tone.ab,2)",
           "PlayAmmo(0.1,20,,glow.ab,Hand,effect/spark_burst.ab,Head,,true)", "HappenDamage(0.3,,flame.ab,Head,1)", "Complete(0.5)")
    Cast(1, foe)
    Until(Playing)
    local gap = V.Distance(hero:GetPosition(), foe:GetPosition())
    assert(gap <= 5 and gap > 4.8)
    Wait(0.2)
    assert(hero.AnimName == "attack1" and TakeEvents() == "")
    Wait(0.15)
    Equal(hero.AnimName, "skill1")
    UntilIdle()
    Equal(TakeEvents(), "told 101; cooldown 101")
    assert(cooldowns:JudgeCD(hero, 101, 3) and not cooldowns:JudgeCD(foe, 101, 3) and cooldowns:GetRemainCDTime(hero, 101, 3) < 2.5)
    assert(#played == 2 and played[1].name == "glow.ab" and played[1].effect.State ~= "Running")
    assert(played[2].name == "effect/spark_burst.ab" and Near(played[2].at, foe:GetPosition() + V.up * 2, 0.63))

    local flash
    flash = Bridge.Patch(DamageFilterController, "OnDamageFilter", function(self, role, ...) Note("flash"); flash(self, role, ...) end)
    hits:HappenDamage(hero, foe, 1, 1, "")
    hits:HappenDamage(hero, foe, 1, 0, "")
    assert(TakeEvents() == "flash" and #played == 3 and played[3].effect.BindMain == foe and foe.AnimName:find("behit"))
    -- A call without a target leaves none for the hits shown one by one.
    hits:HappenDamage(hero, nil, 1, 0, "")
    hits:HappenDamage(Skill.SkillScript.Instance:GetHappenDamageData(1)[0])
    assert(TakeEvents() == "" and #played == 3)
    Time.timeScale = 0)lua");
  // The script has stopped game time, so the effect cannot run out while its body is still
  // loading.
  EXPECT_TRUE(RunUntilLua("played[3].effect.MainBody ~= nil"));
  Lua("Time.timeScale = 1");
  // A sound that loads late stays silent, so it may take another cast.
  EXPECT_TRUE(RunUntil([&] {
    Lua("if Doing() == '_Idle' then Cast(1, foe) end");
    return mix.TakeLevels().both() > 0.001f;
  }));
  // A reused creature starts without cooldowns, or even a span of 1000 seconds would still count
  // as running.
  Lua("Reuse(hero, V.zero); assert(not cooldowns:JudgeCD(hero, 101, 1000))");
}

TEST_F(Skills, AComboNeedsItsWindowAndARushStopsAtTheWall) {
  Lua(R"lua(
    Define(1, -1, "None", "EnableCancel(0.5)", "EnableJoin(0.5,2)", "Complete(2)")
    Define(2, -1, "None", "PreAnimation(0,attack1,1,0.5)", "Complete(2)")
    Define(3, -1, "None", "Rush(0,1,,0.5)")
    Cast(1); Wait(0.3); Cast(2)
    assert(Playing() == 1 and hero:GetWaitAction() == nil)
    Wait(0.3); Cast(2); Frame()
    assert(Playing() == 2 and hero:GetNowAction().m_joinPreShowID == 1)
    Equal(TakeEvents(), "told 101; cooldown 101; told 102; cooldown 102")

    Cast(3, nil, At(11.5, 2.5))  -- its first cast interrupts too
    Equal(Playing(), 3)
    UntilIdle()
    assert(Near(hero:GetPosition(), At(7.5, 2.5)), tostring(hero:GetPosition()))

    Cast(3, nil, At(3.5, 2.5)); Frame(); Wait(0.25)
    actions:NoMove(hero, Time.time, 1, "", false)
    Wait(0.4)
    assert(Near(hero:GetPosition(), At(5.5, 2.5)) and hero.AnimName == "behit2" and Speed() == 0))lua");
}

// With CanMove at speed 2, half a second of walking takes the hero from 2.5 to 3.5, and Idle then
// ends the walk but not the skill. In the second cast the hero closes in from about 9 units to
// about 2.
TEST_F(Skills, ACasterWalksAndApproachesWhenItsSkillAllows) {
  // When the foe is released, the hero must neither follow nor turn to the creature's new place,
  // although the object is the same. The same holds on the walk towards a cast: if the target is
  // released before the first step, the cast is given up and the hero stays where it stood.
  Lua(R"lua(
    Define(1, -1, "None", "CanMove(0,2)", "DontMove(1)", "Complete(1.5)")
    Cast(1); Frame()
    assert(actions:MoveTo(hero, At(7, 2.5), 0, false, false))
    Wait(0.5); actions:Idle(hero); Wait(0.6)
    assert(Playing() and Near(hero:GetPosition(), At(3.5, 2.5)))
    UntilIdle()

    Define(2, 3, "Enemy", "CanApproach(0,8)", "FaceToTarget(2)")
    actions:ReleaseSkill(hero, 2, 2, foe, V.zero, false, false, true)
    Wait(1.5)
    assert(Playing() and math.abs(V.Distance(hero:GetPosition(), foe:GetPosition()) - 2) < 0.26)
    local stood = hero:GetPosition()
    Reuse(foe, At(-20, -20))
    UntilIdle(); Wait(0.3)
    assert(hero:GetPosition() == stood and hero:GetForward().z > 0.9 and hero:GetMovePath().Count == 0)

    Cast(2, foe)
    Equal(Doing(), "_MoveAK")
    Reuse(foe, At(2, 2))
    UntilIdle()
    assert(hero:GetPosition() == stood))lua");
}

// Each effect follows the times of its own cast, also when an effect of an earlier one is still
// alive, and a death ends only what the current cast has played.
TEST_F(Skills, EffectsBelongToTheCastThatPlayedThem) {
  Lua(R"lua(
    function Bound(index) return played[index].effect.RenderGameObject.parent ~= nil end
    Define(1, -1, "None", "PlayEffect(0,glow.ab,Hand,9,3,1)")
    Define(2, -1, "None", "PlayEffect(0,glow.ab,Hand,9,3,1.5)", "Complete(3)")
    Cast(1); UntilIdle(); Time.timeScale = 0)lua");
  // The effect of the first cast must be loaded before the second begins, so that the two really
  // overlap.
  ASSERT_TRUE(RunUntilLua("played[1].effect.MainBody ~= nil"));
  // The effect of skill 2 is still bound at 1.3 seconds and free at 1.7, so its own 1.5 counts and
  // not the 1 of skill 1. The random effects lie 4 ahead of a hero who faces backwards, round z =
  // 2.5 - 4 = -1.5; 0.71 is half the diagonal of a square of side 1. In the last record the flame
  // is written first but starts later, and it stands at the second point.
  Lua(R"lua(
    Time.timeScale = 1; Cast(2)
    Wait(1.3); assert(Bound(2))
    Wait(0.4); assert(not Bound(2))
    UntilIdle(); Cast(2); Frame()
    actions:Die(hero, V.zero)
    assert(played[3].effect.State ~= "Running" and played[2].effect.State == "Running")
    actions:Revive(hero); UntilIdle()

    played = {}
    hero:SetYAngle(180)
    Define(3, -1, "None", "RandomEffect(0.1,0.3,flame.ab,0.1,5,1,1,1,,4)")
    Cast(3); UntilIdle()
    Equal(#played, 5)
    for _, one in ipairs(played) do assert(Near(one.at, At(2.5, -1.5), 0.71)) end

    played = {}
    Define(4, -1, "None", "PlayS2CEffect(0.3,flame.ab,1)", "PlayS2CEffect(,glow.ab,1,2)")
    assert(Skill.SkillS2CEffectController.Instance:AddSkillS2CEffect(hero, 4, {At(9, 2.5), At(1, 1), V.zero}))
    Wait(0.1)
    assert(#played == 1 and played[1].name == "glow.ab" and Near(played[1].effect.Forward, V.left))
    Wait(1)
    assert(#played == 2 and played[2].at == At(1, 1)))lua");
}

// The cast has no target, so no projectile can end by reaching a creature. After a second the
// three records have still played just three effects, the last being the burst.
TEST_F(Skills, ProjectilesFlyLevelAndNoneStaysForEver) {
  Lua(R"lua(
    Define(1, -1, "None", "PlayAmmo(0,20,,glow.ab,Head,flame.ab,,true,,90,10)", "PlayAmmo(0,4,-8,glow.ab,,flame.ab,,,,,10)",
           "PlayAmmo(0,4,,,,flame.ab,,,,,10)")
    Cast(1); Wait(1)
    assert(#played == 3 and played[3].name == "flame.ab" and Near(played[3].at, V(2.5, 4, -7.8), 0.4)))lua");
  // Projectiles are counted apart from effects, as one without a flight effect leaves no trace in
  // played.
  EXPECT_EQ(AmmoSystem::Instance().CountInFlight(), 0);
}

// The curve holds the speed at 3 until the steady change begins at 0.5 seconds. That one starts at
// 2 and loses 1 a second, so at 0.75 it gives 2 - 0.25 = 1.75. The end of the skill sets the speed
// back to 1.
TEST_F(Skills, ASteadySpeedChangeTakesOverFromACurve) {
  SkillAniSpeedCurveManage::Instance().Init("4\t1\t1\r\n0\t3\t0\t0\t0");
  Lua(R"lua(
    Define(1, -1, "None", "AnimationSpeedChange(0,2,,,4)", "AnimationSpeedChange(0.5,1,2,-1)")
    Cast(1); Frame()
    Equal(Speed(), 3)
    Wait(0.75)
    Equal(Speed(), 1.75)
    UntilIdle()
    Equal(Speed(), 1))lua");
}

TEST_F(Skills, MalformedRecordsAreReportedOnceAndTheGameGoesOn) {
  using Parser = GameEntry::Base::AsynParserTextMrg;
  // Two bad records follow the good ones: one with an unknown step, one whose range is no number.
  const std::string text = TestSkills::Everything() + TestSkills::CrLf("1\t\t-1\nDance(1)\n###\n2\t\tfar\n###\n");
  std::string reported;
  Parser::Instance().Start(
      Parser::EParserType::Skill, [&](const std::string& error) { reported = error; },
      Memory::MemoryAllocator::Instance().CopyToBuffer(Bytes(text.begin(), text.end())));
  // The parser answers in a later frame, so frames must run until the callback has filled the
  // string it holds by reference.
  ASSERT_TRUE(RunUntil([&] { return !reported.empty(); }));
  // The bad record is dropped whole, so casting it starts nothing and tells nobody.
  Lua("Cast(1); Wait(0.5); Equal(Doing() .. TakeEvents(), '_Idle')");
  EXPECT_EQ(log.Count("Asyn parser text error:"), 1);
  EXPECT_EQ(log.Count("Dance(1)"), 1);
  // The errors so far were expected; without this the check at the end of the fixture would fail
  // the test.
  log.Clear();
  Lua("Cast(25, foe); UntilIdle(); Equal(TakeEvents(), 'told 125; cooldown 125')");
}

// The parameter tells whether the run begins with a call to LowMemory.
class Storm : public Skills, public testing::WithParamInterface<bool> {};

// Eight creatures get 4000 random deeds, one per frame, and many callbacks start further deeds, so
// actions are replaced, released and reused while they begin or end. Afterwards the crowd must
// calm down, with no walk still owing its end callback and no projectile in flight.
TEST_P(Storm, OfRandomActionsLeavesEveryCreatureSound) {
  SkillScript::Instance().LoadData(TestSkills::Everything());
  if (GetParam()) GCController::LowMemory();
  const auto crowd = New<List<Ref<CreatureObject>>>();
  for (int i = 0; i < 8; ++i) crowd->Add(Spawn());
  SetGlobal("crowd", crowd);
  // Both random generators are seeded, so a failing run can be repeated. Act refuses to go deeper
  // than four nested deeds, which keeps callbacks from calling each other without end. owed rises
  // before MoveTo, because the callback may come during the call, and a refused walk must call
  // back too, or the count would not return to 0. Release may leave a creature in another state,
  // so it is only set up again from Destory, with new listeners. calm stops new deeds before the
  // final checks, and seen proves that each kind of action really began.
  Lua(R"lua(
    math.randomseed(12); Engine.Random.InitState(12)
    Define(26, 3, "Enemy", "CanMove(0,-1)", "CanApproach(0.1,4)", "PlayEffect(0,glow.ab,Hand,0.2,4,0.1)", "EnableCancel(0.2)", "DontApproach(0.6)")
    local random, depth, calm, owed, seen = math.random, 0, false, 0, {}
    local function Anyone() return crowd[random(0, crowd.Count - 1)] end
    local function Anywhere() return At(random() * 19, random() * 11) end
    local function Coin() return random(2) == 1 end
    local Act
    local function Sometimes(co) if random(4) == 1 then Act(Coin() and co or Anyone()) end end
    local function Listen(co)
      co:AddNotify("ActionBegin", function(begun) seen[begun.nowAction.__Type] = true; Sometimes(co) end)
      co:AddNotify("ActionChanged", function() if random(3) == 1 then Sometimes(co) end end)
    end
    local deeds = {
      function(co)
        owed = owed + 1
        actions:MoveTo(co, At(random() * 7, random() * 11), random(0, 1), false, Coin(), function() owed = owed - 1; Sometimes(co) end)
      end,
      function(co) actions:Idle(co) end,
      function(co) jumps:TryJumpToPos(co, Anywhere(), Sometimes, "JumpStart;JumpLoop", 100, Sometimes, Sometimes) end,
      function(co) jumps:TryJumpToPosBySegments(co, {Anywhere(), Anywhere()}, Sometimes, "JumpLoop", Sometimes, Sometimes, 1) end,
      function(co) actions:OnDamage(co, Anywhere(), Coin(), random(-1, 4) / 10, 0, 0.2, 0, 0, random(0, 4), false) end,
      function(co) actions:NoMove(co, Time.time, 0.3, Coin() and "" or "sit", false) end,
      function(co) actions:ReleaseSkill(co, 1, random(25, 26), Anyone(), Coin() and V.zero or Anywhere(), Coin(), false, true) end,
      function(co) actions:ReleaseSkill(co, 2, 26, Anyone(), V.zero, true, true, true) end,
      function(co) hits:HappenDamage(Anyone(), co, 25, 0, "") end,
      function(co) if Coin() then actions:Die(co, V.zero) end end,
      function(co) actions:Revive(co) end,
      function(co) co:StopNowAction() end,
      function(co)
        if random(3) > 1 then return end
        co:Release()
        if co.State ~= "Destory" then return end
        if Coin() then co:Destory() end
        if co.State == "Running" then return end
        co:Init(); co:SetMoveSpeed(4); co:SetPosition(Anywhere()); co:LoadModel("hero.ab"); Listen(co)
      end,
    }
    function Act(co)
      if calm or depth > 3 or co.State ~= "Running" then return end
      depth = depth + 1
      deeds[random(#deeds)](co)
      depth = depth - 1
    end
    RoleAction.Controller.MoveController.FindPath = function(path) return Coin(), path end
    Kinds.MovementAction.MoveComplete = Sometimes
    Skill.SkillCDManager.startCDNotify = Sometimes
    for i = 0, crowd.Count - 1 do Listen(crowd[i]) end

    for _ = 1, 4000 do Act(Anyone()); Frame() end
    calm = true
    for _ = 1, 3 do
      for i = 0, crowd.Count - 1 do actions:Revive(crowd[i]); actions:Idle(crowd[i]) end
      Wait(5)
    end
    for i = 0, crowd.Count - 1 do assert(Doing(crowd[i]) == "_Idle" and crowd[i]:GetPosition().magnitude < 100) end
    Equal(owed, 0)
    for tag in ("Idle Move MoveAK Jump DBB DF DC NMove Skill Die Revive"):gmatch("%a+") do assert(seen["_" .. tag], tag) end)lua");
  EXPECT_EQ(AmmoSystem::Instance().CountInFlight(), 0);
}

// Bool gives false and true, so the storm runs twice with the same seeds.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutPools, Storm, testing::Bool());

}  // namespace
