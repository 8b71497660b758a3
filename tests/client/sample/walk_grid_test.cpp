#include <gmock/gmock.h>

#include <filesystem>

#include "base/error.h"
#include "support/program.h"
#include "support/temp_folder.h"
#include "support/test_realm.h"

namespace {

/// The sample's own block file of that scene, as the packer baked it from the scene's colliders.
Bytes SampleGrid(const std::string& scene) {
  const std::filesystem::path build = std::filesystem::path(ProgramPath("wayfarer")).parent_path().parent_path();
  const std::string bytes = ReadWholeFile(build / "sample/served/Res/LevelBlockData" / (scene + ".dat"));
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

/// A free cell in the wood north-west of the house, shut in by crowns, which no walk reaches: to a click it is grass.
TEST_F(MeadowPaths, AClickOnAPlaceThatNoWalkReachesWalksAsNearAsOneDoes) {
  const Vector3 pocket = At(-18.25f, 11.25f);
  ASSERT_FALSE(Blocked(pocket.x, pocket.z));
  hero->SetPosition(At(-14.25f, 8.25f));
  RunFrames();
  Click(pocket);
  RunSeconds(8.f);
  const Vector3 stop = hero->GetPosition();
  EXPECT_LT(Vector3::Distance(stop, pocket), 1.5f) << stop.x << ", " << stop.z;
  EXPECT_FALSE(Blocked(stop.x, stop.z));

  // From there no walk leads nearer: the move fails, which the sample tells on screen.
  Click(pocket);
  RunSeconds(1.f);
  EXPECT_EQ(hero->GetPosition(), stop);
  EXPECT_EQ(log.Count("move find path is failded"), 1);
}

}  // namespace
