#include <fmt/core.h>
#include <gtest/gtest.h>

#include "engine/controls/events/event_system.h"
#include "engine/render/camera/camera.h"
#include "support/test_client.h"
#include "support/test_input.h"
#include "support/test_realm.h"
#include "world/input/local_player_input.h"
#include "world/input/scene_evt_input.h"
#include "world/objects/player_object.h"

namespace {

using Engine::KeyCode;

/// The client's input as the game screen starts it, with scripts that hear the client's messages, bind a key and
/// steer the local player by a stick of their own in the input chain.
class InputFromLua : public testing::Test, public TestWorld<TestClient> {
 protected:
  InputFromLua() {
    camera->node().set_tag("MainCamera");
    ActionEventManager::Instance().Init();
    SearchPathManager::Instance().Init();
    LocalPlayerInput::Instance().Init();
    SceneEvtInput::Instance().Init();
    LoadGrid(TestRealm::OpenGrid().Write());
    Lua(R"(
      V = Engine.Vector3
      heard = {}
      local function note(what) heard[#heard + 1] = what end
      function __LogicalMessageToLuaNotify(name, value)
        if name == "MountHorse" or name == "SwordHorse" then note(name .. " " .. value) end
        if name == "ClickObject" then note(name) end
      end
      InputSystem.InputManager.Instance.Event.bUseKeyBoard = true
      LocalPlayerInput.AddKeyEvent(string.byte("r"), function() note("key r") end)

      -- A stick anywhere left of the swipe band: held and moved, it walks the player along x.
      local Kind = InputSystem.InputEventType
      InputSystem.InputManager.Instance.Event:AddInputEvent(function(kind, touch)
        local at = kind ~= Kind.TouchChange and Engine.Input.touchCount > touch and Engine.Input.GetTouch(touch).position
        if not at or at.x >= 40 then return 1 end
        if kind == Kind.TouchMoved then
          if not stick then note("stick") end
          stick = true
          RoleMoveManager.Instance:SetRockerDirection(V(1, 0, 0))
        elseif kind == Kind.TouchUp then
          stick = nil
          RoleMoveManager.Instance:StopRockerMove()
        end
        return 1
      end, false)

      hero = LogicObjectManager.Instance:CreatePlayer(1, -1, true, "animator_hero.ab", true)
      hero:SetPositionXYZ(30.5, 2, 30.5))");
    EXPECT_TRUE(RunUntilLua("hero.MainBody ~= nil"));
    RunSeconds(1.f);  // the local player's camera settles
  }
  ~InputFromLua() override { EXPECT_EQ(log.Errors(), ""); }

  /// What the scripts heard since the last call, one entry after the other.
  std::string Heard() { return Lua("local all = table.concat(heard, ', '); heard = {}; return all").text(); }
  Vector3 HeroAt() { return Lua("return hero:GetPosition()").As<Vector3>(); }

  /// Each gesture ends with the player standing.
  void Swipe() {
    TestInput::Press({128, 60});
    RunFrames(2);
    TestInput::Move({128, 200});
    RunFrames(2);
    TestInput::Release({128, 200});
    RunSeconds(0.5f);
  }
  void ClickGround() {
    TestInput::Tap(Vector2(camera->WorldToScreenPoint(HeroAt() + Vector3(2, 0, 3))));
    RunSeconds(0.5f);
    ActionInterface::Instance().Idle(PlayerObject::LocalPlayer());
    RunFrames(2);
  }
  void PressKey() {
    TestInput::KeyDown(KeyCode::R);
    RunFrames(2);
    TestInput::KeyUp(KeyCode::R);
    RunFrames(2);
  }
  void Stick() {
    TestInput::Press({20, 20});
    RunSeconds(0.3f);
    for (int step = 1; step <= 10; ++step) {
      TestInput::Move({20.f + step, 20});
      RunFrames(3);
    }
    TestInput::Release({30, 20});
    RunSeconds(0.3f);
  }

  const Ref<Engine::Camera> camera = New<Engine::Node>("Camera")->AddComponent<Engine::Camera>();
  const Ref<Engine::EventSystem> events = camera->node().AddComponent<Engine::EventSystem>();
};

TEST_F(InputFromLua, ASwipeUpReachesTheScripts) {
  Swipe();
  const std::string heard = Heard();
  EXPECT_EQ(heard.find("MountHorse 1, SwordHorse 1"), 0u) << heard;
  EXPECT_EQ(heard.find("-1"), std::string::npos) << heard;
}

TEST_F(InputFromLua, LockInputSilencesClicksTheStickKeysAndSwipesUntilUnlocked) {
  Lua("CoreScript.LockInput()");
  const Vector3 start = HeroAt();
  ClickGround();
  PressKey();
  Stick();
  Swipe();
  EXPECT_EQ(Heard(), "");
  EXPECT_EQ(HeroAt(), start) << "neither the click nor the stick walks";

  Lua("CoreScript.UnlockInput()");
  ClickGround();
  EXPECT_EQ(Heard(), "ClickObject");
  PressKey();
  EXPECT_EQ(Heard(), "key r");
  const float before = HeroAt().x;
  Stick();
  EXPECT_EQ(Heard(), "stick");
  EXPECT_GT(HeroAt().x, before + 1.f);
  Swipe();
  EXPECT_EQ(Heard().find("MountHorse 1, SwordHorse 1"), 0u);
}

/// Pointer events that a script raises in the input chain are timed when they are raised, as those of a device when
/// they happen: a press and a release raised a tenth of a second apart are a click, and a press held for a second
/// before its release is none, on the mouse as on a finger. Timed by the mouse button's own last change, which these
/// never made, a press and a release raised a second apart were a click.
TEST_F(InputFromLua, PointerEventsThatAScriptRaisesAreTimedWhenRaised) {
  TestInput::MoveMouse(Vector2(camera->WorldToScreenPoint(HeroAt() + Vector3(2, 0, 3))));
  RunFrames(2);
  Lua(R"(
    local Kind = InputSystem.InputEventType
    function raise(kind) InputSystem.InputManager.Instance.Event:HappenEvent(Kind[kind], 0) end
    function held() local input = LocalPlayerInput.Instance return input.onClickUpTime - input.onClickDownTime end)");
  for (const char* pointer : {"LeftMouse", "Touch"}) {
    SCOPED_TRACE(pointer);
    for (const float seconds : {0.1f, 1.f}) {
      Lua(fmt::format("raise('{}Down')", pointer));
      RunSeconds(seconds);
      Lua(fmt::format("raise('{}Up')", pointer));
      RunFrames(2);
      const std::string heard = Heard();
      if (seconds < 0.2f) {
        EXPECT_EQ(heard, "ClickObject") << "pressed for " << seconds << " s";
      } else {
        EXPECT_EQ(heard, "") << "held for " << seconds << " s";
        EXPECT_NEAR(Lua("return held()").real(), seconds, 0.05) << "held for " << seconds << " s";
      }
      ActionInterface::Instance().Idle(PlayerObject::LocalPlayer());
      RunFrames(2);
    }
  }
}

}  // namespace
