/*
 * Drives patrols, camera paths, triggers, bird flocks and path searches, mostly through Lua as
 * game scripts do, and checks the outcome in Lua or on the C++ objects. The fixture sets up short
 * global names that its tests' scripts share, and further globals carry objects from one Lua call
 * to the next. Effects that take time are checked after a run of frames or seconds. Errors still
 * in the log at the end of a test fail it in the fixture's destructor.
 */
#include <gtest/gtest.h>

#include "base/scope_exit.h"
#include "core/message/logical_message_notify.h"
#include "support/test_client.h"
#include "support/test_world.h"
#include "world/objects/logic_object_manager.h"
#include "world/objects/npc_object.h"
#include "world/path/search_path_manager.h"

namespace {

class ScenesFromLua : public testing::Test, public TestWorld<TestClient> {
 protected:
  ScenesFromLua() {
    AddScript("LuaF/LogicalInitialize.lua", "");
    Lua(R"(
      GamePlayer.Instance:Init()
      V, Node = Engine.Vector3, Engine.Node
      Patrol, Path = Logic.Other.Patrol, Logic.Others.Path
      patrols, paths, linear = Patrol.PatrolManager.Instance, Path.PathManager.Instance, EEaseType.linear
      function Near(a, b, within) return V.Distance(a, b) < (within or 0.01) end)");
  }
  ~ScenesFromLua() override { EXPECT_EQ(log.Errors(), ""); }
};

TEST_F(ScenesFromLua, AnObjectPatrolsOverAHillAndBack) {
  // The hill spans z 8 to 12, and its top is at 2 + 6 / 2 = 5.
  AddBlock(ELayerName::Floor, {0, 2, 10}, {4, 6, 4});
  const auto guard = AddCreature();
  SetGlobal("guard", guard);
  // Path 1 takes 2 seconds for 20 units and path 2 takes 1 second, so one way lasts 3. The point
  // at z 5 lies at 5 / 20 = 0.25 of path 1. The points have y 0, yet the guard has to stand on the
  // ground below it.
  Lua(R"(
    patrols:RegisterPath(1, 2, 0, linear, Patrol.EPatrolLineType.Line, {V(0, 0, 0), V(0, 0, 5), V(0, 0, 20)})
    patrols:RegisterPath(2, 1, 0, linear, Patrol.EPatrolLineType.Surface, {V(0, 0, 20), V(5, 0, 22), V(10, 0, 20)})
    assert(patrols:GetPatrolData(1).PathData.Count == 60 and patrols:GetPatrolData(1).Rates[1] == 0.25)
    walk = patrols:PlayPatrol(guard, Patrol.EPatrolLoopType.PingPong, nil, {1, 2}))");
  RunSeconds(1.f);
  EXPECT_NEAR(guard->GetPosition().y, 5.f, 0.01f);
  EXPECT_GT(guard->GetForward().z, 0.99f);
  RunSeconds(2.f);
  EXPECT_LT(Vector3::Distance(guard->GetPosition(), {10, kGroundHeight, 20}), 1.f);
  // On the way back path 2 takes 1 second, and 1.1 seconds of path 1 lead from z 20 to about 9,
  // onto the hill again.
  RunSeconds(2.1f);
  EXPECT_NEAR(guard->GetPosition().y, 5.f, 0.01f);
  EXPECT_LT(guard->GetForward().z, -0.99f);
  RunSeconds(1.f);
  EXPECT_LT(Vector3::Distance(guard->GetPosition(), {0, kGroundHeight, 0}), 1.f);

  const Vector3 last = guard->GetPosition();
  Lua("patrols:ReleasePatrol(walk)");
  RunSeconds(1.f);
  EXPECT_EQ(guard->GetPosition(), last);
}

TEST_F(ScenesFromLua, OddPatrolsNeverLeaveTheirRoute) {
  const auto guard = AddCreature();
  SetGlobal("guard", guard);
  // Each case could carry the guard more than 1 unit away: an ease that overshoots the end at z
  // 10, a path of length zero, where shares of the length would be 0 / 0, a fixed patrol with a
  // second point far off, and a very short surface path of two points. A distance that is not a
  // number fails the check too.
  for (const char* segment : {"1.01, 0, EEaseType.easeInOutBack, Type.Line, {V(9, 1, 9), V(9, 1, 10)}",
                              "1, 0, linear, Type.Line, {V(9, 1, 9), V(9, 1, 9), V(9, 1, 9)}",
                              "1, 0, linear, Type.Fixed, {V(9, 1, 9), V(50, 1, 50)}",
                              "0.032, 0, linear, Type.Surface, {V(9, 1, 9), V(50, 1, 50)}"}) {
    Lua(fmt::format(R"(local Type = Patrol.EPatrolLineType
      patrols:ReleasePatrol(walk)
      patrols:RegisterPath(1, {})
      walk = patrols:PlayPatrol(guard, Patrol.EPatrolLoopType.PingPong, "", {{1}}))",
                    segment));
    for (int frame = 0; frame < 100; ++frame) {
      RunFrames();
      ASSERT_LE(Vector3::Distance(guard->GetPosition(), {9, 1, 9}), 1.f) << segment;
    }
  }
  // A negative time and a surface with a single point make no path, so id 5 is unknown when it is
  // played: three calls, three messages. They are cleared afterwards, or the destructor would take
  // them for errors.
  Lua(R"(
    patrols:RegisterPath(5, -1, 0, linear, Patrol.EPatrolLineType.Line, {V.one, V.zero})
    patrols:RegisterPath(5, 1, 0, linear, Patrol.EPatrolLineType.Surface, {V.one})
    patrols:PlayPatrol(guard, Patrol.EPatrolLoopType.Loop, "", {5}))");
  RunFrames(2);
  EXPECT_EQ(log.Count("Patrol path 5"), 3);
  log.Clear();
}

TEST_F(ScenesFromLua, ACameraFliesASplineAndCallsBackOnce) {
  // The callback removes the very flight that calls it, and a second call would turn ends into
  // "xx".
  Lua(R"(
    eye, ends = Node("eye"), ""
    eye:AddComponent(Engine.Camera)
    flight = paths:RegisterPath(eye)
    flight.LookType, flight.LookTarget = Path.PathLookType.LookAt, Node("statue")
    flight:SetCompleted(function(mark) ends = ends .. mark; paths:RemovePath(flight) end, "x")
    flight:Start(false, {V(10, 5, 0), V(10, 5, 10)}, nil, 1, 2))");
  RunSeconds(1.f);
  Lua("assert(eye.position == V.zero)");
  RunSeconds(1.f);
  // The statue stands at the origin, so the direction from the eye to it is minus the eye's
  // position.
  Lua("assert(Near(eye.position, V(10, 5, 0)) and V.Dot(eye.forward, -eye.position.normalized) > 0.99)");
  RunSeconds(3.f);
  // The flight ends just short of its last point. Once removed, the same object is handed out for
  // the next request, with its look target cleared. A looping flight of zero seconds must hold its
  // first point. Interp returns a listed point when there are too few for a curve, but continues a
  // generated line beyond its start: -0.5 of a length of 2 is x = -1.
  Lua(R"(
    assert(ends == "x" and Near(eye.position, V(10, 5, 10), 0.5) and eye.position ~= V(10, 5, 10))
    assert(not flight.CanDestory and paths:RegisterPath(eye) == flight and flight.LookTarget == nil)
    flight.LoopType = Path.PathLoopType.PingPong
    flight:Start(true, {V(1, 2, 3), V(4, 5, 6)}, nil, 0, 0)

    local Utils = Path.PathUtils
    assert(Utils.Interp({V.zero, V.one}, 1.5) == V.one and Utils.Interp({V.zero, V.up, V.one}, 0.2) == V.up)
    local line = Utils.PathControlPointGenerator({V.zero, V(1, 0, 0), V(2, 0, 0)})
    assert(Near(Utils.Interp(line, -0.5), V(-1, 0, 0)) and math.abs(Utils.PathLength(line) - 2) < 0.001))");
  RunFrames(3);
  Lua("assert(eye.position == V(1, 2, 3))");
}

TEST_F(ScenesFromLua, ASceneFilePlaysAPath) {
  // The nodeCount of 9 exceeds the two nodes given and must not add points to the path.
  const auto lift = OpenBundle("lift", {{"lift.node.json", R"({"components": [{"class": "PathComponent",
      "BindObject": ".", "nodes": [[0, 2, 0], [0, 6, 0]], "nodeCount": 9, "Duration": 1}]})"}})
                        ->LoadAsset<Engine::Node>("lift")
                        ->Clone();
  RunSeconds(1.25f);
  // After 1.25 seconds the lift is a quarter of the way back, at 6 - 0.25 * 4 = 5; starting over
  // would put it at 3.
  EXPECT_NEAR(lift->position().y, 5.f, 0.2f);
}

TEST_F(ScenesFromLua, EachTriggerCallsItsHandlersWithItsValues) {
  // The recorder writes a vector as v and its x, and joins calls without a space between them, so
  // a second call would spoil the expected text. Lua prints floats with a decimal point, so 2.0
  // against 1 also shows the type in which a value arrives.
  Lua(R"(
    zone, walker, calls = Node("zone"), Node("walker"), {}
    zone.position, walker.position = V(0, 20, 0), V(9, 20, 0)
    local body = walker:AddComponent(Engine.SphereCollider)
    local function note(name)
      return function(...)
        local words = {}
        for i = 1, select("#", ...) do
          local value = select(i, ...)
          words[i] = value == body and "body" or value == zone and "zone" or type(value) == "userdata" and "v" .. value.x
                     or tostring(value)
        end
        calls[name] = (calls[name] or "") .. table.concat(words, " ")
      end
    end
    local function add(name, values)
      local trigger = zone:AddComponent(Trigger[name])
      for key, value in pairs(values) do trigger[key] = value end
      Trigger[name].s_TriggerEnterFunc, Trigger[name].s_TriggerLeaveFunc = note(name), note(name .. "Leave")
      return trigger
    end
    add("EventTrigger", {SceneID = "town", EventName = "bell"}):init()
    add("CameraTrigger", {SceneID = 1, TotalTime = 2, DistFactorMin = 3, DistFactorMax = 4, FollowPitchMin = 5,
      FollowPitchMax = 6, FollowOffsetMinY = 7, FollowOffsetMaxY = 8, FollowEulerY = 9, FollowEulerX = 10, FollowFactor = 11})
    add("JumpPointTrigger", {id = 1, SceneID = "town", startPoint = V(2, 0, 0), endPoint = V(3, 0, 0), totleTime = 4,
      startForward = V(5, 0, 0), gravity = 6})
    add("SlipPointTrriger", {SlipID = 1, SceneID = 2, startPos = V(3, 0, 0), toPos = V(4, 0, 0), landPos = V(5, 0, 0),
      jumpDuring = 6, slipTime = 7, landDuring = 8, speedType = 9, uniformSpeed = 10, acceleration = 11, maxSpeed = 12,
      curveID = 13, hookGo = zone, effectSparkRes = "spark", effectWindRes = "wind", effectLandRes = "land"})
    local eases = Trigger.CameraTrigger.easeTypes
    assert(eases.Count == 32 and eases[0] == "linear" and eases[22] == "spring"))");
  for (const char* place : {"V(0, 20, 0)", "V(9, 20, 0)"}) {
    Lua(std::string("walker.position = ") + place);
    RunFrames(4);
  }
  const std::pair<std::string, const char*> expected[] = {
      {"EventTrigger", "town body bell"},
      {"EventTriggerLeave", "town body bell"},
      {"CameraTrigger", "1 zone body 2.0 3.0 4.0 5.0 6.0 7.0 8.0 9.0 10.0 11.0 21"},
      {"CameraTriggerLeave", "1 2.0 zone body"},
      {"JumpPointTrigger", "1 town body v2.0 v3.0 4.0 v5.0 6.0"},
      {"JumpPointTriggerLeave", "1 town body"},
      {"SlipPointTrriger", "1 2 body v3.0 v4.0 v5.0 6.0 7.0 8.0 9 10.0 11.0 12.0 13 zone spark wind land"},
      {"SlipPointTrrigerLeave", "1 2 body"}};
  for (const auto& [handler, values] : expected) EXPECT_EQ(Lua("return calls." + handler).ToString(), values);
  EXPECT_EQ(log.Count("OnTriggerExit"), 1);
}

TEST_F(ScenesFromLua, ThirtyBirdsStayBetweenFloorAndCeilingAndAreGoneWhenRemoved) {
  // The water's top is at 11.5 + 0.5 = 12. The flock's box of 30 around y 7 reaches past both
  // limits, so only the two layers can keep the birds between them.
  AddBlock(ELayerName::Water, {0, 11.5f, 0}, {200, 1, 200});
  Lua(R"(
    flocks = FlockManager.Instance
    function Create(id, count) return flocks:CreateFlock(id, "hero.ab", V(0, 7, 0), V(30, 30, 30), 6, "Water", "Floor", count) end
    flocks:DestoryFlock(Create(9, 2))  -- before its model arrives
    head = Create(1, 30)
    head:StartMove()
    birds = {}
    for i = 1, 30 do birds[i] = head.ItemList[i - 1] end
    function CheckBirds()
      for _, bird in ipairs(birds) do
        local at = bird.node.position
        assert(at.y > 1.999 and at.y < 12.001 and at.magnitude < 60, tostring(at))
      end
    end)");
  ASSERT_TRUE(RunUntilLua("head.itemGo ~= nil"));
  for (int frame = 0; frame < 600; ++frame) {
    RunFrames();
    Lua("CheckBirds()");
  }
  // Destroying a flock with the same model must leave these birds whole. Raising the count adds
  // item 30 to the list, already at the new scale.
  Lua(R"(
    for _, bird in ipairs(birds) do
      assert(bird.velocity.magnitude > 1 and bird.ItemObejct:GetComponent(Engine.ClipPlayer):IsPlaying("stand"))
    end
    flocks:DestoryFlock(Create(2, 3))  -- it shares the model
    head.item_count, head.Item_Scale = 31, 2)");
  RunFrames(2);
  // RemoveFlock only puts the flock away: its birds go inactive, its id still finds it, and the
  // next creation gets the same object and birds back. Clearing the pool destroys the birds, even
  // number 30, which the reused flock of 5 did not ask for.
  Lua(R"(
    assert(head.ItemList.Count == 31 and head.ItemList[30].ItemObejct.localScale == V(2, 2, 2))
    GCController.GC()
    flocks:RemoveFlock(head)
    for _, bird in ipairs(birds) do assert(not bird.node.activeInHierarchy) end
    assert(flocks:GetFlockByID(1) == head and Create(3, 5) == head and head.ItemList[0] == birds[1])
    flocks:RemoveFlock(head)
    flocks:ClearFlockPoll("unknown")
    flocks:ClearAllFlockPoll())");
  RunFrames(2);
  Lua("assert(head:IsNull() and birds[1]:IsNull() and birds[30]:IsNull())");
}

TEST_F(ScenesFromLua, SearchesCanBeUsedAndPatched) {
  // The grid is three cells in a row with the middle one blocked, so a way from 0 to 2 exists only
  // if a hook or patch overrules it. The raw C++ string leaves the escapes for Lua to decode.
  // Patches sit on the class, not on one object, so each must be taken back before the built-in
  // answer counts again.
  Lua(R"(
    local graph = Algorithm.BFSForAdjList()
    graph:SetEdge(1, 0, 2, 7)
    assert(graph:Calc(1, 2, 5).Count == 0)
    Bridge.Patch(Algorithm.BFSForAdjList, "IsAviliable", function() return true end)
    assert(graph:Calc(1, 2, 5)[0] == 2)

    AStarRawData.Instance:InitBlockData(3, 1, "\0\1\0")
    local finder, Cell = AStarPathFinder(), Engine.Vector2
    finder:Init()
    assert(not finder:SearchPathCloseEnd(Cell(0, 0), Cell(2, 0), 100))
    finder.IsCanMoveInterface = function() return true end
    assert(finder:SearchPathCloseEnd(Cell(0, 0), Cell(2, 0), 100))

    -- Without a hook the search reads the grid itself, unless a patch may decide.
    finder.IsCanMoveInterface = nil
    Bridge.Patch(Algorithm.BFSForAdjList, "IsAviliable", nil)
    assert(not finder:SearchPathCloseEnd(Cell(0, 0), Cell(2, 0), 100))
    Bridge.Patch(AStarPathFinder, "IsSpaceCellUseOrigin", function() return true end)
    assert(finder:SearchPathCloseEnd(Cell(0, 0), Cell(2, 0), 100))
    Bridge.Patch(AStarPathFinder, "IsSpaceCellUseOrigin", nil)
    assert(not finder:SearchPathCloseEnd(Cell(0, 0), Cell(2, 0), 100)))");
}

TEST_F(ScenesFromLua, OnlyAnNpcOfItsOwnClassIsWalkedUpToAndTalkedTo) {
  LogicObjectManager& objects = LogicObjectManager::Instance();
  const Ref<CreatureObject> hero = objects.CreatePlayer(1, 1, true, "###", true);
  const auto npc = Cast<NpcObject>(objects.CreateNPC(2, 77, "###", true));
  npc->SetPosition({4.f, 0.f, 0.f});
  int talks = 0;
  LogicalMessageNotify& bus = LogicalMessageNotify::Instance();
  const int listener = bus.AddNotify2(ELogicalMessageType::Talk_ToNpc, [&](const Any&, const Any&) { ++talks; });
  // A failed ASSERT leaves the test early, and the listener, which refers to the local talks, must
  // go then too.
  const ScopeExit unlisten([&] { bus.RemoveNotify2(ELogicalMessageType::Talk_ToNpc, listener); });  // the bus stays
  SearchPathManager& paths = SearchPathManager::Instance();
  const auto from = [](float x) { return New<List<Vector3>>(std::vector<Vector3>{{x, 0.f, 0.f}, {4.f, 0.f, 0.f}}); };

  SearchPathManager::Path path = from(0.f);
  ASSERT_TRUE(paths.CheckPath(path, hero, 77, 0.5f));
  // CheckPath shortens the list in place: the last point moves from 4 to 2.5, by the 0.5 asked for
  // and 1 more for the body.
  EXPECT_NEAR(path->At(1).x, 2.5f, 0.001f) << "short of its body";
  hero->SetPosition({3.5f, 0.f, 0.f});
  // The hero is 0.5 away, already inside those 1.5, so there is nothing left to walk: the path is
  // refused and the talk message goes out.
  EXPECT_FALSE(paths.CheckPath(from(3.5f), hero, 77, 0.5f));
  EXPECT_EQ(talks, 1);

  // A class given by the scripts makes it an ordinary target: the path stays, and nobody talks.
  npc->SetClassType("Monster");
  for (const float x : {0.f, 3.5f}) {
    path = from(x);
    EXPECT_TRUE(paths.CheckPath(path, hero, 77, 0.5f));
    EXPECT_EQ(path->items(), from(x)->items());
  }
  EXPECT_EQ(talks, 1);
}

}  // namespace
