/*
 * Sets up the small world that the action tests share, with Lua helpers to drive it. The
 * constructor builds the ground, spawns the creatures and then hands Frame to Lua, which must come
 * before the helper script because that script ends by calling Frame. The helpers are globals, so
 * later scripts in the same test can use them.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "support/test_effects.h"
#include "support/test_grids.h"

/// A yard of 20 by 12 cells at height 2. A wall at x = 8 is open from z = 8 on. A slope rises from x = 12, and breaks
/// off at x = 16.7. `hero` stands at (2.5, 2.5), and scripts step the frames themselves.
class ActionTest : public testing::Test, public EffectWorld {
 protected:
  ActionTest() {
    std::vector<std::string> rows(12, std::string(20, '.'));
    for (int z = 0; z < 8; ++z) rows[z][8] = '#';
    LoadGrid(DrawGrid(rows).Write());
    AddBlock(ELayerName::Floor, At(8.5f, 1.5f, 4.f), {0.8f, 3.f, 7.8f});
    // The plate turns about its middle at x = 12: its far edge lies at 12 + 5 * cos 20° = 16.7,
    // and 5 * sin 20° = 1.71 above the yard.
    AddBlock(ELayerName::Floor, At(12.f, 0.f, 6.f), {10.f, 0.01f, 12.f})->set_eulerAngles({0.f, 0.f, 20.f});
    SpawnCharacter("hero", At(2.5f, 0.f, 2.5f));
    SpawnCharacter("foe", At(2.5f, 0.f, 11.5f));

    SetGlobal("Frame", Any::Of(Action([this] { RunFrames(); })));
    // Wait rounds up to whole frames at 32 a second, so Wait(0.1) runs 4. Until raises an error
    // after 1000 frames. UntilIdle calls its callback before each frame but ignores the result.
    // TakeEvents also empties the list, so each check sees only what was noted since the last one.
    Lua(R"lua(
      V, Time, Kinds = Engine.Vector3, Engine.Time, RoleAction.SubAction
      actions, jumps = RoleAction.ActionInterface.Instance, RoleAction.Controller.JumpController.Instance
      function At(x, z) return V(x, 2, z) end
      function Near(a, b, tolerance) return V.Distance(a, b) <= (tolerance or 0.01) end
      function Doing(creature) return (creature or hero):GetNowAction().__Type end
      function Height() return hero:GetPosition().y - PhysicsUtil.GetGroundHeight(hero:GetPosition()) end
      function Speed() return hero.AnimComp:GetPlayAnimationSpeed() end
      function Equal(actual, expected) if actual ~= expected then error(tostring(actual) .. " is not " .. tostring(expected), 2) end end
      function Wait(seconds) for _ = 1, math.ceil(seconds * 32) do Frame() end end
      function Until(condition)
        for _ = 1, 1000 do
          if condition() then return end
          Frame()
        end
        error("still " .. Doing() .. " at " .. tostring(hero:GetPosition()), 2)
      end
      function UntilIdle(eachFrame) Until(function() return Doing() == "_Idle" or eachFrame and eachFrame() and false end) end
      function Hit(kind, to, time, lying, isLocal) actions:OnDamage(hero, to, isLocal or false, time, 0, lying or 0, 0, 0, kind, false) end
      function Reuse(creature, at) creature:Release(); creature:Init(); creature:SetPosition(at) end

      events = {}
      function Note(...) events[#events + 1] = table.concat({...}, " ") end
      function TakeEvents() local text = table.concat(events, "; "); events = {}; return text end

      Equal(Doing(), "_Empty")
      actions:Idle(hero); actions:Idle(foe)
      Frame())lua");
  }
  // An error left in the log fails the test here, so a test that provokes errors must clear the
  // log first.
  ~ActionTest() override { EXPECT_EQ(log.Errors(), ""); }
};
