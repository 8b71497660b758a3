/*
 * Loads small block grids into the shared SceneBlockData and checks its answers about blocked
 * cells, heights and reachable places. LoadGrid hands over a file's bytes, and a grid that is
 * accepted is announced on the message bus, which the fixture counts. Many tests use GateFile,
 * seven cells by five with a wall in column 3 that is open in row 4. The last test goes through
 * SceneBlockLoader and real files.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <random>

#include "core/message/logical_message_notify.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "scene/grid/scene_block_loader.h"
#include "support/download_services.h"
#include "support/test_grids.h"

namespace {

class BlockData : public testing::Test {
 protected:
  /// The grid, the bus and the loader's callback outlive the test: it starts without a grid, and the grid, the
  /// count's listener and the callback go with it.
  BlockData() { blocks.DropGrid(); }
  ~BlockData() override {
    LogicalMessageNotify::Instance().RemoveNotify2(ELogicalMessageType::BlockDataReady, listener);
    SceneBlockLoader::m_BlockLoadEnd = nullptr;
    blocks.DropGrid();
  }

  // Ground casts and view checks meet this box through its Floor layer; its top lies at centre.y
  // plus half of size.y.
  static void AddFloor(const Vector3& centre, const Vector3& size) {
    const auto node = New<Engine::Node>();
    node->set_layer(Engine::Layers::Find("Floor"));
    node->set_position(centre);
    node->AddComponent<Engine::BoxCollider>()->set_size(size);
  }

  DownloadServices services;
  SceneBlockData& blocks = SceneBlockData::Instance();
  int announced = 0;
  const int listener = LogicalMessageNotify::Instance().AddNotify2(ELogicalMessageType::BlockDataReady,
                                                                   [this](const Any&, const Any&) { ++announced; });
};

TEST_F(BlockData, ReadsCellsHeightsAndDynamicBlocks) {
  EXPECT_FALSE(blocks.IsBlock(3, 1)) << "without a grid nothing is blocked";
  EXPECT_FALSE(blocks.WorldPosInWorldRange(Vector3::zero));
  LoadGrid(GateFile());
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(BlockFile::Read(GateFile()).Write(), GateFile());

  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) EXPECT_EQ(blocks.IsBlock(x, y), x == 3 && y < 4) << x << ", " << y;
  }
  // With seven cells to a row, (7, 0) would fall on index 7, the free cell (0, 1), and (-1, 1) on
  // index 6, the free cell (6, 0).
  EXPECT_TRUE(blocks.IsBlock(7, 0) && blocks.IsBlock(-1, 1)) << "the sides do not wrap into the next row";
  EXPECT_TRUE(blocks.IsBolckByXYZ(NAN, 0, 0) && blocks.IsBolckByXYZ(0, 0, 1e30f));
  EXPECT_EQ(blocks.GetFlyGroundHeight(3, 2), 5.f);
  EXPECT_EQ(blocks.GetFlyGroundHeight(0, 0), 0.f);
  EXPECT_EQ(blocks.GetFlyGroundHeight(7, 0), FLT_MAX);

  LoadGrid(GateFile());
  // The block is on from loading, as (3, 0) was blocked above, so this switches it on a second
  // time.
  blocks.AddOpenDynBlock(9);
  blocks.RemoveOpenDynBlock(9);
  EXPECT_FALSE(blocks.IsBlock(3, 0)) << "one removal is enough, however often it was switched on";
  blocks.AddOpenDynBlock(9);
  EXPECT_TRUE(blocks.IsBlock(3, 0));
  EXPECT_EQ(blocks.GetDynBlockPosById(9), std::vector{Vector2(3, 0)});
  LogicalMessageNotify::Instance().Notify(ELogicalMessageType::SceneLoadBegin, 1);
  EXPECT_FALSE(blocks.GetDynBlockPosById(9));
}

TEST_F(BlockData, ALaterRecordReplacesAnEarlierAndCellsOutsideAreSkipped) {
  BlockFile file = DrawGrid({"...", "..."});
  file.heights = {{0, BlockFile::Height::kUnlimited}};
  // The second record for id 1 replaces the first, which frees (0, 0). Its cell (3, 0) lies
  // outside the width of 3 and is skipped; as index 3 it would have blocked (0, 1).
  file.dynamicBlocks = {{1, {{0, 0}}}, {1, {{1, 0}, {3, 0}}}};
  LoadGrid(file.Write());
  EXPECT_FALSE(blocks.IsBlock(0, 0) || blocks.IsBlock(0, 1));
  EXPECT_TRUE(blocks.IsBlock(1, 0));
  EXPECT_EQ(blocks.GetFlyGroundHeight(0, 0), 0.f);
  EXPECT_EQ(services.log.Count("Error: DYN Block is Oversize, X = 3 Y = 0, SceneWidth = 3 SceneHeight = 2"), 1);
}

TEST_F(BlockData, CutAndMutatedFilesChangeNothing) {
  std::vector<Bytes> bad;
  // Cuts elsewhere leave a shorter file that is well formed.
  for (size_t size = 1; size < 48; ++size) {
    if (size >= 29 && size <= 33) continue;
    if (size >= 39 && size <= 44) continue;
    bad.push_back(GateFile());
    bad.back().resize(size);
  }
  const std::pair<int, uint32_t> mutations[] = {
      {0, -7},  {4, 0x7FFFFFFF},  {4, 0xFFFFFF}, {8, 0x7FC00000}, {20, 0},  {20, 0xBF800000}, {20, 0x7F800000},
      {29, -1}, {29, 0x2AAAAAAB}, {33, 35},      {33, -1},        {40, -4}, {40, 8}};
  for (const auto& [offset, value] : mutations) std::memcpy(&bad.emplace_back(GateFile())[offset], &value, 4);

  // A good grid goes first, so that the width of 2 and the single announcement show that no bad
  // file replaced it.
  LoadGrid(DrawGrid({".#"}).Write());
  for (const Bytes& file : bad) LoadGrid(file);
  EXPECT_EQ(services.log.Count("Bad block file"), std::ssize(bad));
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(blocks.GetSceneWidth(), 2);

  // The default seed gives the same files on each run, so a failure can be repeated.
  std::minstd_rand random;
  for (int round = 0; round < 3000; ++round) {
    Bytes file = GateFile();
    for (int i = 0; i < 3; ++i) file[random() % file.size()] = static_cast<uint8_t>(random());
    LoadGrid(file);
    ASSERT_LE(blocks.GetSceneWidth() * blocks.GetSceneHeight(), 24 * 8);
  }
}

TEST_F(BlockData, GroundHeightsAreCastAndStored) {
  BlockFile file = DrawGrid({"...."});
  file.base = {10, -1, 20};
  LoadGrid(file.Write());
  AddFloor({10.5f, 2, 20.5f}, {0.5f, 2, 0.5f});
  // The point lies beside the box, which spans 10.25 to 10.75, but in the same cell, and gets its
  // top, 2 + 1 = 3.
  EXPECT_FLOAT_EQ(blocks.GetGroundHeight({10.1f, 9, 20.1f}), 3.f);
  EXPECT_FLOAT_EQ(blocks.GetGroundHeight({11.5f, 9, 20.5f}), 3.f) << "found one unit to the left";
  EXPECT_FLOAT_EQ(blocks.GetFlyGroundHeight(1, 0), 3.f);
  // With no floor near, the grid's base height of -1 is the answer; 14.5 below is past the four
  // cells from 10 to 14, and the point's own height comes back.
  EXPECT_EQ(blocks.GetGroundHeight({13.5f, 9, 20.5f}), -1.f);
  EXPECT_EQ(blocks.GetGroundHeight({14.5f, 9, 20.5f}), 9.f);
}

TEST_F(BlockData, FindsReachablePlaces) {
  LoadGrid(GateFile());
  Vector3 pos;
  // The wall separates the two points, so the result is false, but pos still receives the cell
  // next to the wall on the second point's side.
  EXPECT_FALSE(blocks.GetClosestAvailablePos({6.5f, 0, 1.5f}, {0.5f, 0, 0.5f}, pos));
  EXPECT_EQ(pos, Vector3(2.5f, 0, 1.5f));
  EXPECT_EQ(blocks.GetClosestAvailablePos2({6.2f, 0, 4.2f}, {0.5f, 0, 3.5f}), Vector3(6.2f, 0, 4.2f));
  EXPECT_EQ(blocks.GetClosestAvailablePos2({1.5f, 0, 1.5f}, {0.2f, 0, 0.2f}), Vector3(0.2f, 0, 0.2f));

  const Vector3 inWall(3.5f, 0, 1.5f), from(0.5f, 0, 1.5f);
  EXPECT_EQ(blocks.FindWalkablePosition(inWall, from, 0), Vector3::zero);
  EXPECT_EQ(blocks.FindWalkablePosition(inWall, from, 1), Vector3(4.5f, 0, 2.5f));
  // The box fills the wall from z 0 to 4 and hides the cell found before, so the search goes on to
  // one on the side of from.
  AddFloor({3.5f, 1, 2}, {1, 2, 4});
  EXPECT_EQ(blocks.FindWalkablePosition(inWall, from, 1), Vector3(2.5f, 0, 0.5f)) << "the first that is in view";
}

TEST_F(BlockData, TheLoaderCallsBackOnlyAfterAGoodRead) {
  services.data.Write("Data/LevelBlockData/Town.dat", Text::AsText(GateFile()));
  services.data.Write("Data/LevelBlockData/Cut.dat", "short");
  int ends = 0;
  SceneBlockLoader::m_BlockLoadEnd = [&] { ++ends; };
  SceneBlockLoader::Instance().Load("Town");
  ASSERT_TRUE(services.RunUntil([&] { return ends == 1; }));
  EXPECT_TRUE(blocks.IsBlockLoaded());

  SceneBlockLoader::Instance().Load("Cut");
  ASSERT_TRUE(services.RunUntil([&] { return services.log.Count("Bad block file") == 1; }));
  EXPECT_EQ(ends, 1);
  // Unlike a bad file given to LoadGrid, a failed load through the loader leaves no grid, not even
  // the one of Town.
  EXPECT_FALSE(blocks.IsBlockLoaded());
}

}  // namespace
