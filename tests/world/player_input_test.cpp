#include <gmock/gmock.h>

#include "action/core/move_controller.h"
#include "action/core/movement_action.h"
#include "engine/controls/canvas/canvas.h"
#include "engine/controls/events/event_system.h"
#include "engine/controls/graphics/image.h"
#include "engine/controls/text/label.h"
#include "engine/controls/text_input/input_field.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/time.h"
#include "scene/grid/scene_block_data.h"
#include "support/test_input.h"
#include "support/test_realm.h"
#include "world/camera/camera_frustum_plane_util.h"
#include "world/input/gesture_manager.h"
#include "world/input/input_manager.h"
#include "world/input/local_player_input.h"
#include "world/input/role_move_manager.h"
#include "world/input/scene_evt_input.h"
#include "world/input/windows_input_plugin.h"

namespace {

using namespace Engine;
using InputSystem::InputEventManager;
using InputSystem::InputEventType;
using InputSystem::InputManager;
using Message = ELogicalMessageType;
using testing::ElementsAre;

/// The game layer's input as the client starts it: touches only, which the mouse makes too, under the local player's
/// camera. A button covers the screen's bottom left corner.
class PlayerInput : public testing::Test, public TestRealm {
 protected:
  PlayerInput() {
    camera->node().set_tag("MainCamera");
    canvasRoot->AddComponent<GraphicRaycaster>();
    const auto button = New<Node>("Button", *canvasRoot)->AddComponent<Image>();
    button->rectTransform().Place(Vector2::zero, Vector2::zero, {60, 60});
    InputManager& input = InputManager::Instance();
    input.Init();
    input.Event()->bUseMouse = false;
    input.Event()->bUseKeyBoard = false;
    GestureManager::Instance().Init();
    LocalPlayerInput::Instance().Init();
    SceneEvtInput::Instance().Init();
    RunSeconds(1.f);  // the local player's camera settles
  }
  ~PlayerInput() override { EXPECT_EQ(log.Errors(), ""); }

  Vector2 OnScreen(const Vector3& point) const { return Vector2(camera->WorldToScreenPoint(point)); }
  void Click(const Vector2& at) {
    TestInput::Click(at);
    RunFrames(3);
  }
  void Tap(const Vector2& at, int finger = 0) {
    TestInput::Tap(at, finger);
    RunFrames(3);
  }
  /// A finger up the middle of the screen.
  void SwipeUp() {
    TestInput::Press({128, 60});
    RunFrames(2);
    TestInput::Move({128, 200});
    RunFrames(2);
    TestInput::Release({128, 200});
    RunFrames(2);
  }
  /// What the clicks told the scripts: the object, or the point on the ground.
  std::vector<Any> Clicks() const { return clicked->items(); }

  const Ref<Camera> camera = New<Node>("Camera")->AddComponent<Camera>();
  const Ref<EventSystem> events = camera->node().AddComponent<EventSystem>();
  const Ref<Node> canvasRoot = [] {
    const auto root = New<Node>("Canvas");
    root->AddComponent<Canvas>();
    return root;
  }();
  const Ref<PlayerObject> hero = SpawnPlayer(true, At(50, 45));
  /// The payload is refilled by each click, so this copies what it holds.
  const Ref<List<Any>> clicked = [] {
    const auto clicks = New<List<Any>>();
    LogicalMessageNotify::Instance().AddNotify(Message::ClickObject, [clicks](const Any& value, const Any&) {
      clicks->Add(value.As<Ref<LocalMouseClickData>>()->obj1);
    });
    return clicks;
  }();
};

TEST_F(PlayerInput, AClickPicksTheGroundOrAnNpcAndNothingThroughAButton) {
  const auto npc = SpawnNpc(At(53, 47));
  npc->AutoAddCollider();
  RunFrames();
  const Vector3 ground = At(56, 43);
  Click(OnScreen(ground));
  Click(OnScreen(npc->GetPosition() + Vector3(0, 1, 0)));
  Click({20, 20});
  ASSERT_EQ(clicked->Count(), 2);
  EXPECT_LT(Vector3::Distance(Clicks()[0].As<Vector3>(), ground), 0.01f);
  EXPECT_EQ(Clicks()[1].As<Ref<SceneObject>>(), npc);

  // With the mouse switched on as well, the button still keeps the click from the scene.
  InputManager::Instance().Event()->bUseMouse = true;
  Click({20, 20});
  Click(OnScreen(ground));
  EXPECT_EQ(clicked->Count(), 3);
}

/// Beyond the walk grid, where the land has no floor, a click is on the ground all the same: where it meets what keeps
/// the camera out of the scenery there, or else where it comes down to the grid's level. It picked nothing, and the
/// walker neither walked nor was told why.
TEST_F(PlayerInput, AClickOnTheLandBeyondTheGridPointsTheWay) {
  hero->SetPosition(At(99, 45));  // by the edge of the grid, and of the floor with it, which the camera looks over
  RunSeconds(1.f);
  const Vector3 eye = camera->node().position(), ahead = Vector3(hero->GetPosX() - eye.x, 0.f, hero->GetPosZ() - eye.z);
  const Vector3 beyond = hero->GetPosition() + ahead.normalized() * 15.f + Vector3(0, -1.5f, 0);
  ASSERT_FALSE(SceneBlockData::Instance().WorldPosInWorldRange(beyond));
  const Vector2 where = OnScreen(beyond);
  ASSERT_TRUE(where.x > 0 && where.y > 0 && where.x < Screen::width() && where.y < Screen::height());

  Click(where);
  ASSERT_EQ(clicked->Count(), 1) << "on bare land";
  const Vector3 bare = Clicks()[0].As<Vector3>();
  EXPECT_FALSE(SceneBlockData::Instance().WorldPosInWorldRange(bare)) << bare.x << ", " << bare.z;
  EXPECT_GT(Vector3::Dot(ahead, bare - hero->GetPosition()), 0.f);

  AddBlock(ELayerName::Trriger, beyond, {6.f, 4.f, 6.f});
  RunFrames();
  Click(where);
  ASSERT_EQ(clicked->Count(), 2) << "on a hill";
  EXPECT_LT(Vector3::Distance(Clicks()[1].As<Vector3>(), beyond), 4.f);
}

TEST_F(PlayerInput, ATapIsTimedByTheClockNotByTheGamesPace) {
  Time::set_timeScale(8.f);  // each frame is a quarter of a second of game time
  const Vector2 ground = OnScreen(At(56, 43));
  TestInput::Press(ground);
  RunFrames();
  TestInput::Release(ground);
  RunFrames(2);
  EXPECT_EQ(clicked->Count(), 1) << "let go in the next frame";
  TestInput::Press(ground);
  RunFrames(8);
  TestInput::Release(ground);
  RunFrames(2);
  Time::set_timeScale(1.f);
  EXPECT_EQ(clicked->Count(), 1) << "held for a quarter of a second";
}

/// A tap is as long as its finger tells, not as the frames that show it: a press and a release 0.15 s apart that show
/// twenty frames apart are a tap, and two 0.3 s apart that show in two frames running are none.
TEST_F(PlayerInput, ATapIsTimedByItsOwnPressAndReleaseNotByTheFramesThatShowThem) {
  const Vector2 ground = OnScreen(At(56, 43));
  const struct {
    float held;
    int framesBetween;
    int taps;
  } cases[] = {{0.15f, 20, 1}, {0.3f, 0, 0}};
  for (const auto& [held, framesBetween, taps] : cases) {
    clicked->Clear();
    const float pressed = Time::unscaledTime();
    Input::Inject(FingerEvent{FingerEvent::Kind::Down, 0, ground}, pressed);
    RunFrames(1 + framesBetween);
    Input::Inject(FingerEvent{FingerEvent::Kind::Up, 0, ground}, pressed + held);
    RunFrames(2);
    EXPECT_EQ(clicked->Count(), taps) << "held " << held << " s";
  }
}

TEST_F(PlayerInput, ATapOfASecondFingerPicksUnderThatFinger) {
  const auto npc = SpawnNpc(At(53, 47));
  npc->AutoAddCollider();
  TestInput::Press(OnScreen(At(55, 42)), 0);  // the stick
  RunFrames(2);
  Tap(OnScreen(npc->GetPosition() + Vector3(0, 1, 0)), 1);
  ASSERT_EQ(clicked->Count(), 1);
  EXPECT_EQ(Clicks()[0].As<Ref<SceneObject>>(), npc);
}

TEST_F(PlayerInput, WithoutAMainCameraNothingIsPickedOrSeen) {
  camera->node().set_tag("Untagged");
  Click({128, 128});
  LocalPlayerInput::Instance().CheckMouseOverObj();
  EXPECT_EQ(clicked->Count(), 0);
  EXPECT_EQ(LocalPlayerInput::GetMouseGroundPos(), Vector3::zero);
  CameraFrustumPlaneUtil& planes = CameraFrustumPlaneUtil::Instance();
  EXPECT_FALSE(planes.IsPosVisable(At(50, 50)) || planes.isSphereVisable(At(50, 50), 3.f));
}

TEST_F(PlayerInput, LockedInputRaisesNothing) {
  const auto swipes = Record(Message::MountHorse);
  InputManager::Instance().isEnable = false;
  Click(OnScreen(At(56, 43)));
  SwipeUp();
  EXPECT_EQ(clicked->Count() + swipes->Count(), 0);

  InputManager::Instance().isEnable = true;
  SwipeUp();
  ASSERT_EQ(swipes->Count(), 1);
  EXPECT_EQ(swipes->items()[0].As<int>(), GestureManager::kSwipeUp);
}

/// Input locked between a press and its release, as a story locks it: a tap on the ground that the lock cut, and then a
/// press on the button made under the lock and let go on the ground once input is back, are no clicks.
TEST_F(PlayerInput, AReleaseEndsOnlyAPressThatTheSceneHeard) {
  InputManager& input = InputManager::Instance();
  const Vector2 ground = OnScreen(At(56, 43));
  TestInput::Press(ground);
  RunFrames();
  input.isEnable = false;
  TestInput::Release(ground);
  RunFrames();
  TestInput::Press({20, 20});
  RunFrames();
  input.isEnable = true;
  TestInput::Release(ground);
  RunFrames(2);
  EXPECT_EQ(clicked->Count(), 0);

  Tap(ground);
  EXPECT_EQ(clicked->Count(), 1) << "a tap heard whole";
}

TEST_F(PlayerInput, AHeldKeyIsServedByOneMapAFrameAndComesUpOnce) {
  InputManager::Instance().Event()->bUseKeyBoard = true;
  const auto keys = InputManager::Instance().Event()->KeyMgr();
  std::vector<std::string> calls;
  keys->AddKeyDownEvent(KeyCode::W, [&](KeyCode) { calls.push_back("down W"); });
  keys->AddKeyDownEvent(KeyCode::S, [&](KeyCode) { calls.push_back("down S"); });
  keys->AddKeyEvent(KeyCode::W, [&](KeyCode) { calls.push_back("held W"); });
  keys->AddKeyUpEvent(KeyCode::W, [&](KeyCode) { calls.push_back("up W"); });
  TestInput::KeyDown(KeyCode::W);
  TestInput::KeyDown(KeyCode::S);
  RunFrames();
  EXPECT_THAT(calls, ElementsAre("down W", "held W"));
  calls.clear();
  RunFrames(3);
  EXPECT_THAT(calls, ElementsAre("held W", "held W", "held W"));
  calls.clear();
  TestInput::KeyUp(KeyCode::W);
  RunFrames(3);
  EXPECT_THAT(calls, ElementsAre("up W"));
}

TEST_F(PlayerInput, KeysTypedIntoAFieldAreNoCommandsTillItsEditHasEnded) {
  InputManager::Instance().Event()->bUseKeyBoard = true;
  const auto keys = InputManager::Instance().Event()->KeyMgr();
  std::vector<std::string> calls;
  for (const KeyCode key : {KeyCode::Alpha1, KeyCode::R, KeyCode::Return}) {
    keys->AddKeyDownEvent(key, [&](KeyCode code) { calls.push_back(std::to_string(static_cast<int>(code))); });
  }
  const auto box = New<Node>("Field", *canvasRoot);
  box->AddComponent<RectTransform>()->Place({0, 100}, {}, {200, 40});
  const Ref<InputField> field = box->AddComponent<InputField>();
  field->set_textComponent(New<Node>("Text", *box)->AddComponent<Label>());
  field->ActivateInputField();
  RunFrames();
  const auto typeKey = [](KeyCode key, const std::string& text) {
    TestInput::KeyDown(key);
    Input::Inject(TextEvent{text});
    TestInput::KeyUp(key);
  };
  typeKey(KeyCode::R, "r");
  typeKey(KeyCode::Alpha1, "1");
  TestInput::KeyDown(KeyCode::W);
  Input::Inject(TextEvent{"w"});
  RunFrames(6);
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.f) << "a held letter walks nobody while it types";
  TestInput::KeyUp(KeyCode::W);
  // The Return that ends the edit is no command either, in whichever order the two hear of it.
  TestInput::KeyDown(KeyCode::Return);
  TestInput::KeyUp(KeyCode::Return);
  RunFrames(4);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "r1w");
  EXPECT_TRUE(calls.empty()) << calls.front();

  typeKey(KeyCode::R, "r");
  TestInput::KeyDown(KeyCode::W);
  RunFrames(4);
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.f);
  TestInput::KeyUp(KeyCode::W);
  RunFrames(2);
  EXPECT_THAT(calls, ElementsAre(std::to_string(static_cast<int>(KeyCode::R))));
  EXPECT_EQ(field->text(), "r1w") << "nor is a letter typing once the edit is over";
}

TEST_F(PlayerInput, HandlersThatChangeTheChainMissNothingAndRunOnce) {
  const Ref<InputEventManager> chain = New<InputEventManager>();
  std::vector<std::string> calls;
  struct Handler : Object {
    std::string name;
    std::vector<std::string>* calls;
    Delegate<void()> then;
    int On(InputEventType, int) {
      calls->push_back(name);
      then.TryInvoke();
      return InputEventManager::kPassOn;
    }
  };
  const auto handler = [&](const char* name) {
    const auto made = New<Handler>();
    made->name = name;
    made->calls = &calls;
    return made;
  };
  const auto first = handler("first"), second = handler("second"), head = handler("head"), tail = handler("tail");
  const InputSystem::InputEvent a{first.get(), &Handler::On}, b{second.get(), &Handler::On},
      h{head.get(), &Handler::On}, t{tail.get(), &Handler::On};
  first->then = [&] {
    chain->RemoveInputEvent(a);
    chain->AddInputEvent(h, true);
    chain->AddInputEvent(t, false);
  };
  chain->AddInputEvent(a, false);
  chain->AddInputEvent(b, false);
  chain->AddInputEvent(b, false);
  EXPECT_EQ(log.Count("Add input event repet."), 1);
  log.Clear();
  chain->HappenEvent(InputEventType::TouchDown, 0);
  EXPECT_THAT(calls, ElementsAre("first", "second", "tail"));
  calls.clear();
  chain->HappenEvent(InputEventType::TouchDown, 0);
  EXPECT_THAT(calls, ElementsAre("head", "second", "tail"));
}

TEST_F(PlayerInput, TheDesktopPlugInTellsKeyEdgesByItsOwnCodesAndStartsTheCursorWhereItIs) {
  TestInput::MoveMouse({100, 80});
  RunFrames();
  InputSystem::WindowsInputPlugin plugin;
  EXPECT_EQ(plugin.GetMouseMoveDelta(), Vector3::zero);
  TestInput::MoveMouse({110, 95});
  RunFrames();
  EXPECT_EQ(plugin.GetMouseMoveDelta(), Vector3(10, 15, 0)) << "upward is positive";

  TestInput::KeyDown(KeyCode::Z);
  TestInput::KeyDown(KeyCode::Mouse0);
  RunFrames();
  plugin.LateUpdate();
  EXPECT_EQ(static_cast<int>(KeyCode::Z), 122);
  EXPECT_TRUE(plugin.GetKeyDown(122) && plugin.GetKey(122));
  EXPECT_FALSE(plugin.GetKeyDown(static_cast<int>(KeyCode::F11)) || plugin.GetKey(static_cast<int>(KeyCode::Mouse0)));
  for (int frame = 0; frame < 3; ++frame) {
    RunFrames();
    plugin.LateUpdate();
    EXPECT_TRUE(!plugin.GetKeyDown(122) && plugin.GetKey(122) && !plugin.GetKeyUp(122));
  }
  TestInput::KeyUp(KeyCode::Z);
  RunFrames();
  plugin.LateUpdate();
  EXPECT_TRUE(plugin.GetKeyUp(122) && !plugin.GetKey(122));
  RunFrames();
  plugin.LateUpdate();
  EXPECT_FALSE(plugin.GetKeyUp(122) || plugin.GetKeyDown(-1) || plugin.GetKeyDown(600));
  plugin.SetMouseWheelDelta(2.f);
  EXPECT_EQ(plugin.GetMouseWheelDelta(), 2.f);
  EXPECT_EQ(plugin.GetMouseWheelDelta(), 0.f) << "each movement is read once";
}

/// A grid of 1-unit cells with a wall along x = 52 from z = 40 to z = 50.
class Joystick : public PlayerInput {
 protected:
  Joystick() {
    std::vector<std::string> rows(kSide, std::string(kSide, '.'));
    for (int z = 40; z <= 50; ++z) rows[z][52] = '#';
    LoadGrid(DrawGrid(rows).Write());
    hero->SetPosition(At(50.5f, 44.5f));
    hero->SetMoveSpeed(4.f);
  }

  RoleMoveManager& stick = RoleMoveManager::Instance();
};

TEST_F(Joystick, ItSlidesRoundAWallAndReportsEachPathThroughFreeCellsWhileASecondFingerSelects) {
  const auto npc = SpawnNpc(At(47, 47));
  npc->AutoAddCollider();
  std::vector<std::vector<Vector3>> reported;
  RoleAction::Controller::MoveController::TellServer = [&](const Ref<CreatureObject>&, const Ref<List<Vector3>>& path) {
    reported.push_back(path->items());
  };
  // The stick is a widget on the button in the corner; it holds the first finger.
  TestInput::Press({30, 30}, 0);
  stick.SetRockerDirection(Vector3(1, 0, 0.2f));
  for (int frame = 0; frame < 96; ++frame) {
    stick.CheckContinue();
    if (frame == 30) TestInput::Press(OnScreen(npc->GetPosition() + Vector3(0, 1, 0)), 1);
    if (frame == 32) TestInput::Release(OnScreen(npc->GetPosition() + Vector3(0, 1, 0)), 1);
    RunFrames();
    ASSERT_FALSE(SceneBlockData::Instance().isBolck(hero->GetPosition())) << hero->GetPosX() << ", " << hero->GetPosZ();
  }
  stick.StopRockerMove();
  TestInput::Release({30, 30}, 0);
  RunFrames(2);
  ASSERT_EQ(clicked->Count(), 1) << "only the second finger picks";
  EXPECT_EQ(Clicks()[0].As<Ref<SceneObject>>(), npc);
  EXPECT_GT(reported.size(), 1u);
  for (const auto& path : reported) {
    for (size_t i = 1; i < path.size(); ++i) {
      const Vector3 from = path[i - 1], to = path[i];
      for (float share = 0.f; share <= 1.f; share += 0.05f) {
        ASSERT_FALSE(SceneBlockData::Instance().isBolck(Vector3::Lerp(from, to, share)))
            << from.x << ", " << from.z << " to " << to.x << ", " << to.z;
      }
    }
  }
  EXPECT_GT(hero->GetPosZ(), 50.f) << "round the end of the wall";
}

/// Held into a pocket between the wall and a cap to its west, square or leaning toward the cap, the stick takes the
/// walker as far as it gains ground and stops it there; leaning away, it slides along the wall and round its end. At
/// no frame does the walker fall back along the stick. Where nothing better was free the path
/// stepped across the stick or back, the next point answered with the step back, and the walker strode in place
/// between two cells while the end of each plan flipped between them.
TEST_F(Joystick, HeldIntoAPocketItWalksOnlyWhereItGainsGroundAndNeverPaces) {
  std::vector<std::string> rows(kSide, std::string(kSide, '.'));
  for (int z = 40; z <= 50; ++z) rows[z][52] = '#';
  rows[47].replace(48, 4, "####");
  LoadGrid(DrawGrid(rows).Write());
  struct Case {
    const char* lean;
    Vector3 direction;
    bool walksOn;
  };
  const Case cases[] = {
      {"square against the wall", Vector3(1, 0, 0), false},
      {"toward the cap", Vector3(1, 0, 0.3f), false},
      {"away from the cap", Vector3(1, 0, -0.3f), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lean);
    hero->SetPosition(At(50.5f, 44.5f));
    RunFrames();
    const Vector3 along = c.direction.normalized();
    const auto headway = [&](const Vector3& at) { return Vector3::Dot(at, along); };
    stick.SetRockerDirection(c.direction);
    float walked = headway(hero->GetPosition());
    Vector3 aSecondAgo;
    for (int frame = 0; frame < 120; ++frame) {
      stick.CheckContinue();
      RunFrames();
      const Vector3 at = hero->GetPosition();
      ASSERT_GE(headway(at), walked - 1e-4f) << "frame " << frame << ", at " << at.x << ", " << at.z;
      walked = headway(at);
      if (frame == 89) aSecondAgo = at;
    }
    const Vector3 stop = hero->GetPosition();
    if (c.walksOn) {
      EXPECT_LT(stop.z, 40.f) << stop.x << ", " << stop.z << ": round the wall's end";
    } else {
      EXPECT_EQ(stop, aSecondAgo) << stop.x << ", " << stop.z;
      EXPECT_FALSE(Cast<MovementAction>(hero->GetNowAction())) << "at rest, not walking";
    }
    stick.StopRockerMove();
    RunFrames();
  }
}

/// Set down inside a blocked patch, the walker walks out of it; pushed into it from its edge, it keeps out.
TEST_F(Joystick, FromInsideABlockedPatchItWalksOutAndFromItsEdgeItGoesNoDeeper) {
  std::vector<std::string> rows(kSide, std::string(kSide, '.'));
  for (int z = 43; z <= 46; ++z) rows[z].replace(47, 7, "#######");
  LoadGrid(DrawGrid(rows).Write());
  const auto walk = [&](const Vector3& direction, int frames) {
    stick.SetRockerDirection(direction);
    for (int frame = 0; frame < frames; ++frame) {
      stick.CheckContinue();
      RunFrames();
    }
    stick.StopRockerMove();
    RunFrames();
  };

  hero->SetPosition(At(50.5f, 44.5f));
  walk(Vector3::back, 60);
  EXPECT_LT(hero->GetPosZ(), 42.5f) << "out of the patch";
  EXPECT_TRUE(stick.CanUsePos(hero->GetPosition())) << hero->GetPosX() << ", " << hero->GetPosZ();

  hero->SetPosition(At(50.5f, 42.6f));  // its side touches the patch
  stick.SetRockerDirection(Vector3::forward);
  for (int frame = 0; frame < 30; ++frame) {
    stick.CheckContinue();
    RunFrames();
    ASSERT_FALSE(SceneBlockData::Instance().isBolck(hero->GetPosition())) << hero->GetPosX() << ", " << hero->GetPosZ();
  }
  stick.StopRockerMove();
}

}  // namespace
