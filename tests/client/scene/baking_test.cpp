/*
 * Packs small scene sources from one temporary folder into another and reads back what the packer
 * made of the colliders: a grid of blocked cells and the flight of a jump trigger. Pack hangs the
 * jump node a test supplies into a fixed yard, while the overhang test writes a scene of its own.
 * Results can be read from the site folder only after packing.
 */
#include <gmock/gmock.h>

#include "engine/assets/scene_loader.h"
#include "pack/packer.h"
#include "scene/trigger/jump_point_trigger.h"
#include "support/test_bundles.h"
#include "support/test_grids.h"

namespace {

using testing::HasSubstr;

constexpr const char* kScene = "Bundles/scene.root/scenes/yard.bundle/Yard.scene.json";

class Baking : public testing::Test {
 protected:
  Baking() {
    source.Write("LuaE/GameEntry.lua", "return");
    source.Write("Bundles/scene.root/post.bundle/post.node.json",
                 R"({"components": [{"class": "BoxCollider", "size": [0.2, 4, 0.2]}]})");
    // With cells one unit wide, world positions can be read straight off the drawn grids. The id 9
    // belongs to the node Gate, whose cells are listed apart from the blocked ones.
    source.Write(std::string(kScene) + ".import.json", R"({"cellSize": 1, "dynamicBlocks": {"9": "Gate"}})");
  }

  void Pack(const std::string& jump) {
    source.Write(kScene, R"({"nodes": [
      {"layer": "Floor", "position": [14, -0.5, 22], "components": [{"class": "BoxCollider", "size": [8, 1, 4]}]},
      {"name": "Terrace", "layer": "Floor", "position": [17, 1, 23], "scale": 2, "components": [{"class": "BoxCollider"}]},
      {"model": "@post:post.node.json", "position": [10.2, 1, 20.5]},
      {"name": "Wall", "position": [12.5, 1, 21], "components": [{"class": "BoxCollider", "size": [1, 3, 2]}]},
      {"name": "Gate", "position": [12.5, 1, 22.5], "components": [{"class": "BoxCollider"}]},
      {"name": "Arch", "position": [12.5, 3.5, 23.5], "components": [{"class": "BoxCollider"}]},
      {"name": "Kerb", "position": [14.5, -0.3, 20.5], "components": [{"class": "BoxCollider"}]},
      {"position": [10, 0, 20], "children": [)" +
                             jump + "]}]}");
    Pack::PackGame(source.path(), site.path());
  }

  TempFolder source;
  TempFolder site;
};

TEST_F(Baking, TheGridAndTheArcsFollowTheColliders) {
  Pack(R"({"name": "Jump", "position": [0.5, 7, 3.5], "rotation": [-45, 90, 0], "components": [
      {"class": "BoxCollider", "isTrigger": true}, {"class": "Trigger.JumpPointTrigger", "id": 4, "velocity": 6}]})");
  const BlockFile file = BlockFile::Read(Text::AsBytes(site.Read("Res/LevelBlockData/Yard.dat")));
  EXPECT_EQ(file.base, Vector3(10, -1, 20));
  // The floor spans x 10 to 18 and z 20 to 24, and the first row is z 20. The post fills only 10.1
  // to 10.3 of its cell and still blocks it; the Gate's cell (2, 2), the Arch from y 3 up and the
  // Kerb, 0.2 high, stay open. Terrace cells that border the lower floor are blocked, which leaves
  // its far corner (7, 3) open.
  EXPECT_EQ(file.blocked, DrawGrid({"#.#.....",  //
                                    "..#.....",  //
                                    "......##",  //
                                    "......#."})
                              .blocked);
  ASSERT_EQ(file.dynamicBlocks.size(), 1u);
  EXPECT_EQ(file.dynamicBlocks[0].cells, (std::vector<Cell>{{2, 2}}));
  LoadGrid(file.Write());
  EXPECT_EQ(SceneBlockData::Instance().GetFlyGroundHeight(2, 0), 3.f);

  const auto post = Engine::AssetBundle::LoadFromFile(site / "Res/scene/post");
  const auto yard = Engine::AssetBundle::LoadFromFile(site / "Res/scene/scenes/yard");
  const auto scene = Engine::SceneLoader::Load("Yard");
  const auto jump = Engine::Node::Find("Jump")->GetComponent<Trigger::JumpPointTrigger>();
  EXPECT_EQ(jump->id, 4);
  // The parent at (10, 0, 20) puts the node at (10.5, 7, 23.5), and the jump then starts from the
  // floor below, at y 0.
  EXPECT_EQ(jump->node().position(), Vector3(10.5f, 0, 23.5f));
  EXPECT_EQ(jump->startPoint, jump->node().position());
  // At 45 degrees and speed 6 a jump covers v * v / g = 36 / 9.8, about 3.67 units.
  EXPECT_LT(Vector3::Distance(jump->endPoint, {10.5f + 36 / 9.8f, 0, 23.5f}), 0.3f);
  EXPECT_NEAR(jump->totleTime, (jump->endPoint.x - 10.5f) / jump->startForward.x, 0.001f);
  Engine::Scenes::Unload(*scene);
}

/// A branch that hangs lower than a walker's head blocks the cells within the reach, and a post, which stands on the
/// ground, only its own.
TEST_F(Baking, WhatHangsLowBlocksTheCellsWithinItsReachAndWhatStandsOnlyItsOwn) {
  const auto bake = [&](const std::string& settings) {
    source.Write(std::string(kScene) + ".import.json", settings);
    source.Write(kScene, R"({"nodes": [
      {"layer": "Floor", "position": [3, -0.5, 0.5], "components": [{"class": "BoxCollider", "size": [6, 1, 1]}]},
      {"name": "Branch", "position": [1.5, 1.5, 0.5], "components": [{"class": "BoxCollider", "size": [1, 0.4, 1]}]},
      {"name": "Post", "position": [4.5, 1, 0.5], "components": [{"class": "BoxCollider", "size": [1, 2, 1]}]}]})");
    Pack::PackGame(source.path(), site.path());
    return BlockFile::Read(Text::AsBytes(site.Read("Res/LevelBlockData/Yard.dat"))).blocked;
  };
  // The branch hangs from 1.3 to 1.7 above cell 1; a reach of 0.9 adds cells 0 and 2, but nothing
  // beside the post in cell 4.
  EXPECT_EQ(bake(R"({"cellSize": 1})"), DrawGrid({".#..#."}).blocked);
  EXPECT_EQ(bake(R"({"cellSize": 1, "overhangReach": 0.9})"), DrawGrid({"###.#."}).blocked);
}

TEST_F(Baking, AJumpThatNeverLandsIsAnError) {
  EXPECT_THAT(
      [&] {
        // The leap starts on the floor's edge at x 10 and heads for smaller x, where there is no
        // floor.
        Pack(R"({"name": "Leap", "rotation": [-45, -90, 0],
                             "components": [{"class": "Trigger.JumpPointTrigger"}]})");
      },
      testing::ThrowsMessage<FormatError>(HasSubstr("Yard.scene.json: the jump from \"Leap\"")));
}

}  // namespace
