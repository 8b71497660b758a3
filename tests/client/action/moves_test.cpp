/*
 * Drives creatures through walks, jumps, throws, holds, death and slides, and checks where they
 * end and which callbacks came in what order. Callbacks write to the fixture's event list through
 * Note, and the scripts compare that list as one string, so a missing, doubled or misplaced
 * callback shows up. Game time passes only when a script runs frames, which lets a test look at
 * the state in the middle of an action.
 */
#include "action_test.h"

namespace {

using Moves = ActionTest;

// The goal at x = 19.5 lies past the cliff, so the walk ends at the edge near x = 16.7 and still
// reports success. Its callback starts a second walk, which checks that a new action may begin
// while the old one is ending. Reaching z = 8 proves the way round the wall, and the largest turn
// per frame, between 1 and 35 degrees, proves that the hero turns smoothly. The last lines check
// that the two creatures keep separate paths.
TEST_F(Moves, AWalkRoundsTheWallClimbsTheSlopeAndStopsAtTheCliff) {
  Lua(R"(
    local stop
    actions:MoveTo(hero, At(19.5, 2.5), 0, true, true, function(succeeded, co, value)
      Note("first", tostring(succeeded), value)
      stop = co:GetPosition()
      assert(actions:MoveTo(co, At(10.5, stop.z), 0, false, false, function(again) Note("second", tostring(again)) end))
    end, "value")
    local farthest, sharpest, facing = 0, 0, hero:GetForward()
    UntilIdle(function()
      assert(math.abs(Height()) < 0.001)
      farthest = math.max(farthest, hero:GetPosition().z)
      sharpest, facing = math.max(sharpest, V.Angle(facing, hero:GetForward())), hero:GetForward()
      if Time.frameCount % 20 == 0 and farthest > 3 then Equal(hero.AnimName, "move") end
    end)
    Equal(TakeEvents(), "first true value; second true")
    assert(farthest >= 8 and sharpest > 1 and sharpest < 35, farthest .. " " .. sharpest)
    assert(stop.x > 16.5 and stop.x < 16.71 and stop.y > 3.6, tostring(stop))
    assert(Near(hero:GetPosition(), At(10.5, stop.z), 0.13) and Near(hero:GetForward(), V.left))

    actions:MoveTo(foe, At(2.5, 5), 0, false, false)
    Wait(0.2)
    assert(hero:GetMovePath().Count == 0 and foe:GetMovePath().Count == 2 and hero.AnimName == "stand"))");
}

// A walk that is replaced or finds no way reports false, and a path of one point at the hero's own
// place reports true. MoveComplete comes before the end callback and only for the walk that
// arrived, so id 5 is missing from the events.
TEST_F(Moves, TheEndCallbackComesOnceHoweverTheWalkEnds) {
  // The point (50, 50) is gathered but not started when Reuse releases the hero, so the next walk
  // must hold only its own two points and end at (3, 1). At the end, the first point of a path
  // built by hand is given heights 0 and 9, yet reads as 2, the height of the yard, once the
  // action is added.
  Lua(R"(
    local function Done(succeeded, _, name) Note(name, tostring(succeeded)) end
    Kinds.MovementAction.MoveComplete = function(_, id) Note("arrived", id) end
    actions:MoveTo(hero, At(2.5, 9), 5, false, false, Done, "replaced")
    Frame()
    actions:MoveFromPath(hero, {hero:GetPosition()}, 1, true, 6, false, Done, "one point")
    UntilIdle()
    RoleAction.Controller.MoveController.FindPath = nil
    actions:MoveTo(hero, At(2.5, 9), 0, true, false, Done, "no way")
    UntilIdle()
    Equal(TakeEvents(), "replaced false; arrived 6; one point true; no way false")
    assert(not pcall(actions.MoveFromPath, actions, hero, {V.zero}, 2, true, 0, false))

    actions:AddPosToMove(hero, 50, 2, 50, false, false)
    Reuse(hero, At(1, 1))
    actions:AddPosToMove(hero, 1, 2, 1, false, false)
    actions:AddPosToMove(hero, 3, 2, 1, false, true)
    UntilIdle()
    assert(Near(hero:GetPosition(), At(3, 1), 0.13))

    local move = actions:GetActionForType(Kinds.MovementAction)
    move:Init(hero)
    move:AddMovePoint(3, 2, 4); move:InsertMovePoint(0, 3, 0, 1); move:UpdateMovePosY(1, 2); move:UpdateMovePosY(0, 9)
    assert(hero:AddAction(move) and move:GetPath()[0] == At(3, 1)))");
}

// The target height of 9 is not kept: at x = 14 the slope is 2 + 2 * tan 20° = 2.73 high, and the
// hero lands there. A walk is refused in the air but accepted from the landing callback. In the
// jump by segments, the clip callback gets the index and the next point as text, and the static
// IsMultiSegmentJumping must be down again afterwards. An empty list of segments leaves the hero
// idle.
TEST_F(Moves, JumpsLandWithTheirCallbacksInOrder) {
  Lua(R"(
    local function Clip(_, index, name) Note(index, name) end
    local function Soon() Note("soon") end
    local time = jumps:TryJumpToPos(hero, V(14, 9, 2.5), function()
      Note("landed")
      assert(math.abs(Height()) < 0.001 and hero:GetPosition().y > 2.7)
      assert(actions:MoveTo(hero, At(11, 2.5), 0, false, false))
    end, "jumpup;JumpLoop", 100, Soon, Clip)
    assert(math.abs(time - 0.4) < 1e-6 and not actions:MoveTo(hero, V.zero, 0, false, false))
    local carried, to = actions:IsOnEventMove(hero)
    assert(carried and to.x == 14)
    UntilIdle()
    Equal(TakeEvents(), "0 jumpup; 1 JumpLoop; soon; landed")
    assert(Near(hero:GetPosition(), At(11, 2.5), 0.13))

    local top = 0
    jumps:TryJumpToPosBySegments(hero, {At(12, 3), At(13.25, 4), At(15, 1 / 3)}, function() Note("landed") end, "JumpLoop", Soon, Clip, 1)
    UntilIdle(function() top = math.max(top, Height()) end)
    Equal(TakeEvents(), "0 JumpLoop; soon; soon; 1 13.25,2,4; soon; soon; 2 15,2,0.3333333; landed")
    assert(top > 0.95 and math.abs(Height()) < 0.001 and hero:GetPosition().x == 15 and not Kinds.JumpAction.IsMultiSegmentJumping)

    actions:JumpToSegments(hero, {}, nil, nil, nil, nil)
    Equal(Doing(), "_Idle"))");
}

// Each of the three kinds must land on the slope at x = 15 although the target is at height 7,
// even with a time of zero or below. The way from (10, 5) to (15, 6) is 5.1 long, so staying
// within 3.2 of its middle leaves room for the arc but none for a wild overshoot. An infinite
// target or a NaN time starts nothing. A later walk replaces a hit unless that hit is local.
TEST_F(Moves, HitsEndOnTheGroundWhateverTheirTime) {
  Lua(R"(
    for kind, tag in ipairs{"_DBB", "_DF", "_DC"} do
      for _, time in ipairs{0.4, 0.01, 0, -1} do
        hero:SetPosition(At(10, 5))
        Hit(kind, V(15, 7, 6), time, 0.3)
        Equal(Doing(), tag)
        UntilIdle(function() assert(Near(hero:GetPosition(), At(12.5, 5.5), 3.2)) end)
        assert(hero:GetPosition().x == 15 and math.abs(Height()) < 0.001)
        Wait(0.1)
        Equal(Speed(), 1)
      end
      Hit(kind, V(math.huge, 0, 0), 1); Hit(kind, V.zero, 0 / 0)
      Equal(Doing(), "_Idle")
    end
    for _, isLocal in ipairs{true, false} do
      Hit(1, At(11, 5), 0.3, 0, isLocal)
      actions:MoveTo(hero, At(11, 6), 0, false, false)
      Equal(Doing(), isLocal and "_DBB" or "_Move")
      UntilIdle()
    end)");
}

// Death in the air waits for the throw to end, so the action is still _DF right after Die, and the
// clip changes to death once. The hero still lands on the target of the throw and refuses to walk
// while dead.
TEST_F(Moves, ADeathInMidThrowPlaysOnceAndAReviveLeadsToIdle) {
  Lua(R"(
    hero:AddNotify("AnimationChanged", function(played) Note(played.nowAnimName) end)
    Hit(2, At(6, 2.5), 1, 1)
    Wait(0.5)
    assert(Height() > 1 and Speed() == 0.5)
    actions:Die(hero, V.zero)
    Equal(Doing(), "_DF")
    Wait(3)
    Equal(TakeEvents(), "death")
    assert(actions:IsDie(hero) and Near(hero:GetPosition(), At(6, 2.5)) and not actions:MoveTo(hero, V.zero, 0, false, false))
    actions:Revive(hero)
    Wait(1)
    Equal(Doing(), "_Revive")
    Wait(0.1)
    assert(Doing() == "_Idle" and hero.AnimName == "stand")

    -- The pooled throw has another victim now, and is replaced before it begins.
    for _ = 1, 2 do actions:OnDamage(foe, At(4, 11), false, 1, 0, 0, 0, 0, 2, false) end
    Wait(0.1)
    assert(Near(foe:GetPosition(), At(2.5, 11.5), 1)))");
}

// The first hold began two seconds ago and lasts one, so it is over at once. A running hold sets
// the animation speed to 0, and both ways out, a forced end and a death, must bring it back to 1,
// or the next clip would stand still.
TEST_F(Moves, AHeldCreatureThawsHoweverItIsLetGo) {
  Lua(R"(
    actions:NoMove(hero, Time.time - 2, 1, "", false)
    Equal(Doing(), "_Idle")
    for _, letGo in ipairs{function() hero:GetNowAction():FroceEnd() end, function() actions:Die(hero, V.zero) end} do
      actions:NoMove(hero, Time.time, 9, "", false)
      Frame()
      assert(Speed() == 0 and not actions:MoveTo(hero, V.zero, 0, false, false))
      letGo()
      Wait(0.1)
      assert(Speed() == 1 and Doing() ~= "_NMove")
    end)");
}

// While the slide is current, it reports its target and id to those who ask, but the hero never
// leaves (2.5, 2.5). The slide also takes over the hook node, which is gone once it ends.
TEST_F(Moves, ASlideOnlyHoldsItsData) {
  Lua(R"(
    local hook = Engine.Node("hook")
    actions:SlipTo(hero, V.zero, V.one, At(5, 5), 1, 1, 1, 0, 3, 0, 0, 0, hook, "", "", "", true, 7)
    assert(select(2, actions:IsOnEventMove(hero)) == At(5, 5) and hero:GetNowAction().SlipID == 7)
    Wait(0.1)
    assert(Doing() == "_Idle" and hook:IsNull() and hero:GetPosition() == At(2.5, 2.5)))");
}

}  // namespace
