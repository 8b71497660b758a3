#include <gmock/gmock.h>

#include <filesystem>
#include <optional>

#include "action/core/movement_action.h"
#include "base/error.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_loader.h"
#include "engine/physics/physics.h"
#include "engine/scene/node.h"
#include "logic/utility/physics_util.h"
#include "support/program.h"
#include "support/temp_folder.h"
#include "support/test_realm.h"
#include "world/input/role_move_manager.h"

namespace {

/// The sample's packed files, as its web server serves them.
std::filesystem::path Served() {
  return std::filesystem::path(ProgramPath("wayfarer")).parent_path().parent_path() / "sample/served/Res";
}

/// The sample's own block file of that scene, as the packer baked it from the scene's colliders.
Bytes SampleGrid(const std::string& scene) {
  const std::string bytes = ReadWholeFile(Served() / "LevelBlockData" / (scene + ".dat"));
  if (bytes.empty()) throw Error("the sample's {} has no block file", scene);
  return Bytes(bytes.begin(), bytes.end());
}

/// A walker on the meadow's walk grid, moved as a click on the ground moves the sample's player.
class MeadowPaths : public testing::Test, public TestRealm {
 protected:
  MeadowPaths() { LoadGrid(SampleGrid("meadow")); }

  static bool Blocked(float x, float z) { return SceneBlockData::Instance().isBolck(At(x, z)); }
  /// As the sample's click on the ground: a move with a path search, told to the server.
  bool Click(const Vector3& to) {
    return ActionInterface::Instance().MoveTo(hero, to, 0, true, true, nullptr, {}, {}, false, 0.f);
  }

  const Ref<PlayerObject> hero = SpawnPlayer(true, At(0, 0));
};

TEST_F(MeadowPaths, AClickFromInsideACrownsPatchWalksOutAndOnToTheGrass) {
  struct Case {
    const char* where;
    Vector3 from, to;
  };
  // The ball crown at (15.5, 15.8) blocks the cells east of its trunk, and the cone at (-13, -6.5) those round its own
  // and a neighbour's.
  const Case cases[] = {
      {"at the patch's edge, the grass in line", At(15.25f, 15.75f), At(10.25f, 15.75f)},
      {"at the patch's edge, the grass beyond the crown", At(15.25f, 15.75f), At(19.75f, 15.75f)},
      {"deep in the patch", At(16.25f, 15.75f), At(10.25f, 15.75f)},
      {"under a cone, its trunk in line", At(-13.75f, -6.75f), At(-8.25f, -6.75f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ASSERT_TRUE(Blocked(c.from.x, c.from.z));
    ASSERT_FALSE(Blocked(c.to.x, c.to.z));
    hero->StopNowAction();
    hero->SetPosition(c.from);
    RunFrames();
    Click(c.to);
    RunSeconds(8.f);
    EXPECT_LT(Vector3::Distance(hero->GetPosition(), c.to), 0.5f) << hero->GetPosX() << ", " << hero->GetPosZ();
  }
  EXPECT_EQ(log.Count("move find path is failded"), 0);
}

/// A glade in the wood at the meadow's south-west corner, shut in by crowns, which no walk reaches: to a click it is
/// grass.
TEST_F(MeadowPaths, AClickOnAPlaceThatNoWalkReachesWalksAsNearAsOneDoes) {
  const Vector3 glade = At(-19.25f, -25.25f), start = At(-14.75f, -24.75f);
  ASSERT_FALSE(Blocked(glade.x, glade.z));
  hero->SetPosition(start);
  RunFrames();
  Click(glade);
  RunSeconds(8.f);
  const Vector3 stop = hero->GetPosition();
  EXPECT_LT(Vector3::Distance(stop, glade), 3.f) << stop.x << ", " << stop.z << ": by the crowns round it";
  EXPECT_FALSE(Blocked(stop.x, stop.z));

  // From there no walk leads nearer: the move fails, which the sample tells on screen.
  Click(glade);
  RunSeconds(1.f);
  EXPECT_EQ(hero->GetPosition(), stop);
  EXPECT_EQ(log.Count("move find path is failded"), 1);
}

/// The hills beyond the meadow's north edge lie off the walk grid: a click on them walks to the edge, as far as the
/// grid goes toward them, and from there, where no walk leads nearer, the move fails, which the sample tells on screen.
/// Such a click was refused as soon as it was asked, and the sample said nothing.
TEST_F(MeadowPaths, AClickOnTheHillsBeyondTheEdgeWalksToTheEdge) {
  const SceneBlockData& grid = SceneBlockData::Instance();
  const Vector3 hill = At(0.25f, 45.f);
  ASSERT_FALSE(grid.WorldPosInWorldRange(hill));
  hero->SetPosition(At(0.25f, 20.25f));
  RunFrames();
  EXPECT_TRUE(Click(hill));
  RunSeconds(10.f);
  const Vector3 stop = hero->GetPosition();
  EXPECT_GT(stop.z, 30.f) << stop.x << ", " << stop.z;
  EXPECT_TRUE(grid.WorldPosInWorldRange(stop));
  EXPECT_EQ(log.Count("move find path is failded"), 0);

  Click(hill);
  RunSeconds(1.f);
  EXPECT_EQ(hero->GetPosition(), stop);
  EXPECT_EQ(log.Count("move find path is failded"), 1);
}

/// Walked by the stick toward the camera, as S walks it with the camera looking north, from the open grass north of the
/// trees west of the house, the walker gains ground down to the trees' edge and stops there, at rest. It strode in
/// place at about (-22.5, 18.5): the stick's path stepped west and back east along the edge, and the end of each plan
/// flipped between the two cells.
TEST_F(MeadowPaths, TheStickHeldSouthIntoTheTreesByTheHouseStopsTheWalkerAtTheirEdge) {
  RoleMoveManager& stick = RoleMoveManager::Instance();
  for (const float x : {-24.f, -23.5f, -23.f, -22.5f, -22.f, -21.5f}) {
    SCOPED_TRACE(x);
    hero->SetPosition(At(x, 21.f));
    RunFrames();
    stick.SetRockerDirection(Vector3::back);
    float walked = hero->GetPosZ();
    Vector3 aSecondAgo;
    for (int frame = 0; frame < 120; ++frame) {
      stick.CheckContinue();
      RunFrames();
      ASSERT_LE(hero->GetPosZ(), walked + 1e-4f) << "frame " << frame << ", at " << hero->GetPosX();
      walked = hero->GetPosZ();
      if (frame == 89) aSecondAgo = hero->GetPosition();
    }
    const Vector3 stop = hero->GetPosition();
    EXPECT_EQ(stop, aSecondAgo) << stop.x << ", " << stop.z;
    EXPECT_FALSE(Cast<MovementAction>(hero->GetNowAction())) << "at rest, not walking";
    EXPECT_FALSE(SceneBlockData::Instance().isBolck(stop)) << stop.x << ", " << stop.z << ": in the trees";
    stick.StopRockerMove();
    RunFrames();
  }
}

}  // namespace

namespace {

/// A walker in one of the sample's scenes itself: its colliders as the scene loads them, on its walk grid, and no other
/// ground.
class SceneCrowns : public testing::Test, public TestRealm {
 protected:
  SceneCrowns() { Engine::Node::Find("Block")->SetActive(false); }

  void Load(const std::string& scene) {
    LoadGrid(SampleGrid(scene));
    if (!Engine::AssetBundle::LoadFromFile(Served() / "scene/scenes" / scene) || !Engine::SceneLoader::Load(scene)) {
      throw Error("the {} does not load: {}", scene, log.Errors());
    }
    RunFrames(2);
  }

  /// How high above the ground the leaves are that a walker there meets with its head or its shoulders: a ball of the
  /// head's size, swept up from the walker's knees to where its head is, against the trees' crowns.
  static std::optional<float> CrownAtTheHead(const Vector3& at) {
    constexpr float kKnees = 0.5f, kHead = 1.65f, kHeadRadius = 0.26f;
    Engine::RaycastHit floor;
    const int ground = GlobalData::Instance().m_iCollisionGround;
    if (!Engine::Physics::Raycast({{at.x, at.y + 50.f, at.z}, Vector3::down}, floor, 100.f, ground)) return {};
    const Engine::Ray up({at.x, floor.point.y + kKnees, at.z}, Vector3::up);
    const int scenery = ELayerName::MaskOf(ELayerName::Trriger);
    for (const Engine::RaycastHit& hit : Engine::Physics::SphereCastAll(up, kHeadRadius, kHead - kKnees, scenery)) {
      if (hit.collider->node().name() == "Crowns") return hit.point.y - floor.point.y;
    }
    return {};
  }

  static Vector3 OnTheGround(float x, float z) { return {x, PhysicsUtil::GetGroundHeight(At(x, z)), z}; }

  const Ref<PlayerObject> hero = SpawnPlayer(true, At(0, 0));
  RoleMoveManager& stick = RoleMoveManager::Instance();
};

/// Walked by a click to the edge of a crown that hangs lower than its head, the walker keeps its head out of the leaves
/// at every frame; and so it does wherever a click walk may bring it, at the middle of every free cell, and wherever
/// the stick lets it stand. The grid kept the crowns only half a cell from a free cell's middle, and a walker there
/// had leaves at its head, as low as its shoulders, at 18 cells of the meadow and 9 of the ruins, and at 3 places
/// where the stick let it stand.
TEST_F(SceneCrowns, AWalkerAtALowCrownsEdgeKeepsItsHeadOutOfTheLeaves) {
  const SceneBlockData& grid = SceneBlockData::Instance();
  std::vector<std::string> grazed;
  const auto check = [&](const std::string& where, const Vector3& at) {
    if (const std::optional<float> leaves = CrownAtTheHead(at)) {
      grazed.push_back(fmt::format("{} ({:.2f}, {:.2f}): leaves {:.2f} m up", where, at.x, at.z, *leaves));
    }
  };
  const auto checkEverywhere = [&] {
    for (int y = 0; y < grid.GetSceneHeight(); ++y) {
      for (int x = 0; x < grid.GetSceneWidth(); ++x) {
        if (!grid.IsBlock(x, y)) check("the middle of the cell at", grid.CellToWorldPos(Vector2(x, y), false));
      }
    }
    for (float x = -28.f; x < 28.f; x += 0.1f) {
      for (float z = -28.f; z < 28.f; z += 0.1f) {
        if (stick.CanUsePos(At(x, z))) check("standing at", At(x, z));
      }
    }
  };

  Load("meadow");
  struct Walk {
    Vector3 from, to;
  };
  // Up to a crown south of the lake, and to one at the edge of the wood north-west of the house.
  for (const auto& [from, to] : {Walk{OnTheGround(10.25f, -12.75f), OnTheGround(14.75f, -12.75f)},
                                 Walk{OnTheGround(-14.25f, 8.25f), OnTheGround(-17.75f, 9.75f)}}) {
    hero->StopNowAction();
    hero->SetPosition(from);
    RunFrames();
    ActionInterface::Instance().MoveTo(hero, to, 0, true, true, nullptr, {}, {}, false, 0.f);
    for (int frame = 0; frame < 200; ++frame) {
      RunFrames();
      check("walking, at", hero->GetPosition());
    }
    const Vector3 stop = hero->GetPosition(), ahead = stop + Vector3(to.x - stop.x, 0.f, to.z - stop.z).normalized();
    EXPECT_TRUE(grid.isBolck(ahead)) << "it stopped at the crown's edge, at " << stop.x << ", " << stop.z;
  }
  checkEverywhere();
  EXPECT_THAT(grazed, testing::IsEmpty()) << "in the meadow";

  grazed.clear();
  Load("ruins");
  checkEverywhere();
  EXPECT_THAT(grazed, testing::IsEmpty()) << "in the ruins";
}

}  // namespace
