/*
 * Runs SearchPathManager on small grids and records what comes back. Requests go in through Ask,
 * whose callback adds "arrived" or "failed" to `events`, and the bus callbacks add "talk" and
 * "move" to the same list, so a test can compare one sequence of outcomes. AwaitEvents runs frames
 * until enough of them are in. The manager, the bus and the object registry are singletons, so
 * whatever a test hooks into them has to be taken out again.
 */
#include <gmock/gmock.h>

#include "base/scope_exit.h"
#include "core/message/logical_message_notify.h"
#include "core/message/notify_message.h"
#include "support/test_grids.h"
#include "support/test_world.h"
#include "world/objects/logic_object_manager.h"
#include "world/path/search_path_manager.h"

namespace {

using Points = std::vector<Vector3>;
using testing::ElementsAre;

class PathSearchThread : public testing::Test, public TestWorld<> {
 protected:
  static constexpr uint64_t kNpcId = 77;

  PathSearchThread() {
    paths.Init();
    LoadGrid(GateFile());
    hero->SetPosition(At(0.5f, 1.5f));
    // With no speed the hero stays where a test put it, so a path that is found shows up as "move"
    // and not as an arrival.
    hero->SetMoveSpeed(0.f);
    npc->SetPosition(At(6.5f, 1.5f));
    LogicalMessageNotify& bus = LogicalMessageNotify::Instance();
    bus.AddNotify(ELogicalMessageType::Talk_ToNpc, m_talk);
    bus.AddNotify(ELogicalMessageType::StartSelfMove, m_move);
  }
  /// The bus and the registry last for the whole process.
  ~PathSearchThread() override {
    LogicalMessageNotify& bus = LogicalMessageNotify::Instance();
    // Both callbacks capture `this`, so they leave the bus before the members they write to are
    // destroyed.
    bus.RemoveNotify(ELogicalMessageType::Talk_ToNpc, m_talk);
    bus.RemoveNotify(ELogicalMessageType::StartSelfMove, m_move);
    LogicObjectManager::Instance().ClearAllObject();
    RunFrames(2);
  }

  static Vector3 At(float x, float z) { return {x, kGroundHeight, z}; }
  // The name is captured by value because the callback can run long after this call has returned.
  void Ask(const std::string& name, CreatureObject& mover, const Vector3& to, uint64_t target = 0, float offset = 0) {
    paths.AsyncMoveTo(mover, to, target, offset, [this, name](bool arrived, const auto&, const Any&) {
      events.push_back(name + (arrived ? " arrived" : " failed"));
    });
  }
  void AwaitEvents(size_t count) {
    // A failed ASSERT leaves only this helper, so the test goes on to compare the events it has.
    // Surplus events end the wait too, and are caught by that comparison.
    ASSERT_TRUE(RunUntil([&] { return events.size() >= count; }));
  }

  SearchPathManager& paths = SearchPathManager::Instance();
  const Ref<CreatureObject> hero = LogicObjectManager::Instance().CreatePlayer(1, 1, true, "###", true);
  const Ref<CreatureObject> npc = LogicObjectManager::Instance().CreateNPC(2, kNpcId, "###", true);
  std::vector<std::string> events;
  Points walked;

 private:
  const LogicalMessageNotifyCallback m_talk = [this](const Any&, const Any&) { events.push_back("talk"); };
  const LogicalMessageNotifyCallback m_move = [this](const Any&, const Any&) {
    walked = hero->GetMovePath()->items();
    events.push_back("move");
  };
};

TEST_F(PathSearchThread, AMoveGetsANewTrimmedPath) {
  const auto asked = New<List<Vector3>>(Points{At(0.2f, 1.2f), At(6.9f, 1.9f), At(50, 50)});
  SearchPathManager::Path path = asked;
  EXPECT_TRUE(paths.FindPath(path, hero, 0, false, 0) && path == asked);
  ASSERT_TRUE(paths.FindPath(path, hero, 0, true, 0));
  // Points move to the middles of their cells: (6.9, 1.9) becomes (6.5, 1.5). The wall cuts the
  // direct line at z 1.5, hence the detour by z 4.5, and the asked point at 50 leaves no trace.
  EXPECT_EQ(path->items(), (Points{At(0.5f, 1.5f), At(2.5f, 4.5f), At(4.5f, 4.5f), At(6.5f, 1.5f)}));
  EXPECT_TRUE(asked->empty());

  ASSERT_TRUE(paths.CheckPath(path, hero, kNpcId, 0.5f));
  EXPECT_NEAR(Vector3::Distance(path->At(3), npc->GetPosition()), 1.5f, 0.001f);
  path->items() = {At(0, 0), At(0, 5), At(1, 5)};
  // The last leg is only 1 long, so cutting off 2 drops (1, 5), and the full 2 is then measured
  // back from (0, 5) to (0, 3). Carrying over just the missing 1 would give (0, 4).
  paths.ChangeEndPos(path, 2);
  EXPECT_EQ(path->items(), (Points{At(0, 0), At(0, 3)})) << "measured from the last point that remains";

  // From inside the wall the path starts where the mover stands, and leaves by the nearest free cell, of two the one
  // nearer the end. The mover's cell was dropped as blocked, and so was the move.
  path->items() = {At(3.2f, 2.5f), At(0.5f, 2.5f)};
  ASSERT_TRUE(paths.FindPath(path, hero, 0, true, 0));
  EXPECT_EQ(path->items(), (Points{At(3.5f, 2.5f), At(2.5f, 2.5f), At(0.5f, 2.5f)}));

  // An end beyond the grid's edge is walked toward as far as the grid goes, through the gate; from the edge no walk
  // leads nearer. Such a walk was refused as if the mover stood off the grid.
  path->items() = {At(0.5f, 1), At(50, 1)};
  ASSERT_TRUE(paths.FindPath(path, hero, 0, true, 0));
  EXPECT_EQ(path->items(), (Points{At(0.5f, 1.5f), At(2.5f, 4.5f), At(4.5f, 4.5f), At(6.5f, 1.5f)}));
  path->items() = {At(6.5f, 1), At(50, 1)};
  EXPECT_FALSE(paths.FindPath(path, hero, 0, true, 0));
  // The text is matched exactly as it is logged, with the ground height 2 between x and z.
  EXPECT_EQ(log.Count("move find path is failded (6.5, 2,1) -- (50, 2,1)"), 1);
}

TEST_F(PathSearchThread, StraightLines) {
  // The wall fills the cell from x 3 to 4, so the line ends in the middle of the last free cell,
  // however far away the end is.
  EXPECT_EQ(paths.GetStraightPathAviliabalePos(At(0.5f, 1.5f), At(1e30f, 1.5f)), At(2.5f, 1.5f));
  // A start in the cell beside the wall comes back unchanged, not moved to the middle at 2.5.
  EXPECT_EQ(paths.GetStraightPathAviliabalePos(At(2.2f, 1.5f), At(6, 1.5f)), At(2.2f, 1.5f));
  // (7, 3.5) is seven tenths of the line and about 3.35 from its end, so the radius is a least
  // distance and is not met exactly. The height comes back as 0.
  EXPECT_EQ(paths.GetLinePointByRadius(At(0, 0), At(10, 5), 2.5f), Vector3(7, 0, 3.5f));
  // A line without length gives its own point, where dividing by the length would give NaN.
  EXPECT_EQ(paths.GetLinePointByRadius(At(3, 4), At(3, 4), 0), Vector3(3, 0, 4));
}

TEST_F(PathSearchThread, ArrivalAndTalkNeedTheMoverToBeThere) {
  hero->SetPosition(At(-3.5f, 1.5f));  // off the grid, where no search starts
  Ask("outside", *hero, npc->GetPosition(), kNpcId);
  AwaitEvents(1);
  hero->SetPosition(At(5.5f, 1.5f));
  Ask("near", *hero, npc->GetPosition(), kNpcId, 0.5f);
  // The hero is 1 away from the npc, near enough to arrive at once, which brings two events: the
  // talk and then the arrival.
  AwaitEvents(3);
  Ask("short", *hero, At(4.5f, 1.5f), 0, 2);
  AwaitEvents(4);
  EXPECT_THAT(events, ElementsAre("outside failed", "talk", "near arrived", "short arrived"));
}

TEST_F(PathSearchThread, AMoverHasOneLiveRequest) {
  // The two points lie on either side of the wall, so the third request can cross it at z 1.5
  // instead of going round.
  paths.UpdateJumpPoints(New<List<Vector3>>(Points{At(2.5f, 1.5f), At(4.5f, 1.5f)}));
  ScopeExit restore([this] { paths.UpdateJumpPoints(nullptr); });
  const auto other = AddCreature(At(0.5f, 0.5f));
  Ask("first", *hero, At(1, 1));
  Ask("second", *hero, At(2, 2));
  Ask("busy", *npc, At(5, 4));
  Ask("gone", *other, At(1, 1));
  // This callback throws and adds no event, so the five awaited below come from the other
  // requests, which must not suffer from it.
  paths.AsyncMoveTo(*AddCreature(), At(-5, 0), 0, 0, [](bool, const auto&, const Any&) { throw Error("a mistake"); });
  Ask("third", *hero, At(6.5f, 1.5f));
  // No frame has been run since the requests were made, so the npc's and the other creature's are
  // still open when these two lines end them.
  npc->Notify(NotifyMessage::ActionChanged);
  other->Release();
  AwaitEvents(5);
  EXPECT_THAT(events, ElementsAre("first failed", "second failed", "busy failed", "gone failed", "move"));
  EXPECT_EQ(walked, (Points{At(0.5f, 1.5f), At(2.5f, 1.5f)})) << "to the take-off";
}

TEST_F(PathSearchThread, ASearchThatThrowsFailsOnlyItsOwnRequest) {
  int searches = 0;
  SearchPathManager::s_workerSearchStarts = [&searches] {
    if (searches++ == 0) throw std::bad_alloc();
  };
  // Declared after `searches`, so it is destroyed first and the hook is gone before the counter it
  // refers to.
  ScopeExit restore([] { SearchPathManager::s_workerSearchStarts = nullptr; });
  Ask("broken", *npc, At(5, 4));
  Ask("next", *hero, At(6.5f, 1.5f));
  AwaitEvents(2);
  EXPECT_THAT(events, ElementsAre("broken failed", "move"));
  EXPECT_EQ(log.Count("bad_alloc"), 1);
}

TEST_F(PathSearchThread, ASceneChangeDuringASearchFailsItCleanly) {
  std::vector<std::string> rows(400, std::string(400, '.'));
  // The wall covers rows 0 to 149 of column 100, so a walk to x 110 has to go round its far end.
  // That keeps the search busy while the scene changes.
  for (int y = 0; y < 150; ++y) rows[y][100] = '#';
  const Bytes large = DrawGrid(rows).Write();
  // How far the search gets before the change depends on timing, so several rounds are run.
  for (size_t round = 0; round < 10; ++round) {
    hero->StopNowAction();
    events.clear();
    LoadGrid(large);
    Ask("old", *hero, At(110, 1));
    LogicalMessageNotify::Instance().Notify(ELogicalMessageType::SceneLoadBegin, 2);
    Ask("loading", *hero, At(1, 1));
    // Nothing is awaited here: both requests must have failed by the time their calls return.
    ASSERT_THAT(events, ElementsAre("old failed", "loading failed"));

    paths.UpdateJumpPoints(nullptr);
    LoadGrid(GateFile());
    SceneBlockData::Instance().RemoveOpenDynBlock(9);
    EXPECT_TRUE(paths.SearchPath(At(0, 0), At(6, 4), false));
    Ask("new", *hero, At(6.5f, 1.5f));
    AwaitEvents(3);
    // After the call for block 9 the way leads by z 0.5, where the first test has to go round by z
    // 4.5. A path from stale grid data would differ.
    ASSERT_EQ(walked, (Points{At(0.5f, 1.5f), At(2.5f, 0.5f), At(4.5f, 0.5f), At(6.5f, 1.5f)}));
  }
}

}  // namespace
