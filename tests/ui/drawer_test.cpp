/*
 * Checks how a drawer turns its items into a mesh and how items and records go to their pools and
 * back. The fixture fills a drawer in the order a pass needs, clear, take items one after another,
 * repaint, and the probe then builds the mesh directly, so no frame has to be rendered. The pools
 * are static, so their counts are compared with a reading taken just before or driven up to the
 * maximum.
 */
#include <gtest/gtest.h>

#include "support/test_canvas.h"
#include "ui/framework/graphic/u_drawer.h"

namespace {

using namespace UI::UControl;

/// Lets the test build the mesh the canvas would.
class ProbeDrawer : public UDrawer {
 public:
  Ref<Engine::VertexBuilder> Build() {
    const Ref<Engine::VertexBuilder> mesh = New<Engine::VertexBuilder>();
    OnPopulateMesh(*mesh);
    return mesh;
  }
};

struct Drawer : testing::Test, TestCanvas {
  Drawer() : TestCanvas(Engine::Options::Display::None) {}
  // An error logged anywhere in a test fails it here, even when its own expectations held.
  ~Drawer() override { EXPECT_EQ(log.Errors(), ""); }

  /// Item i is a unit square at (10 i, 0) with the atlas coordinates (i, 0, i + 1, 1) / 10.
  void Draw(int count) {
    // The clear sets the item count back to 0, so the loop starts again at the first item instead
    // of appending.
    drawer->ClearData();
    for (int i = 0; i < count; ++i) {
      const float x = 10.f * i;
      // The corners run lower left, upper left, upper right, lower right, so vertex 4 i + 2 is the
      // upper right corner of item i.
      drawer->GetNextItem()->SetData({i / 10.f, 0.f, (i + 1) / 10.f, 0.1f}, {x, 0}, {x, 1}, {x + 1, 1}, {x + 1, 0});
    }
    drawer->Repaint();
  }

  const Ref<ProbeDrawer> drawer = Add<ProbeDrawer>({0, 0, 100, 100});
};

TEST_F(Drawer, BuildsEachItemAsAQuadOfItsCornersAndAtlasCoordinates) {
  drawer->set_color({1.f, 0.5f, 2.f, -1.f});
  Draw(2);
  const Ref<Engine::VertexBuilder> mesh = drawer->Build();
  ASSERT_EQ(mesh->vertexCount(), 8);
  // The two triangles of a quad share the diagonal from corner 0 to corner 2; the second item's
  // indices are the first's plus 4.
  EXPECT_EQ(mesh->indices(), (std::vector{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}));
  const Engine::UiVertex upperRight = mesh->GetVertex(6);
  EXPECT_EQ(upperRight.position, Vector3(11, 1, 0));
  EXPECT_EQ(upperRight.uv, Vector2(0.2f, 0.1f));
  EXPECT_EQ(mesh->GetVertex(4).uv, Vector2(0.1f, 0.f));
  // 0.5 x 255 is 127.5, which rounds to the even 128; channels out of range are clamped.
  EXPECT_EQ(upperRight.color, Engine::Color32(255, 128, 255, 0));
}

TEST_F(Drawer, WithNothingToDrawItBuildsFourVerticesAndNoTriangle) {
  // The reset has to come second, because the check after the loop reads the data it left: 21 is
  // the x of item 2's last corner, 10 x 2 + 1.
  for (const bool byReset : {false, true}) {
    Draw(3);
    if (byReset)
      drawer->ResetItemNum();
    else
      drawer->ClearData();
    const Ref<Engine::VertexBuilder> mesh = drawer->Build();
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->indexCount(), 0);
    EXPECT_EQ(mesh->GetVertex(3).position, Vector3::zero);
  }
  // A reset keeps the items' data for the next pass to overwrite.
  EXPECT_EQ(drawer->items()[2]->pt4Pos()[3], Vector2(21, 0));
}

TEST_F(Drawer, AClearKeepsTheFirstItemsResetAndGivesTheRestBack) {
  drawer->set_itemNumWhenClear(3);
  Draw(5);
  // This is a copy, so the old order is still at hand once the clear has shortened the drawer's
  // own list.
  const std::vector<Ref<DrawerItem>> before = drawer->items();
  const int pooled = DrawerItem::pool().count();
  drawer->ClearData();
  EXPECT_EQ(drawer->itemNum(), 0);
  ASSERT_EQ(drawer->items().size(), 3u);
  // Of five items three stay, and the other two go back from the end, item 4 before item 3.
  EXPECT_EQ(DrawerItem::pool().count(), pooled + 2);
  EXPECT_EQ(drawer->items()[1]->pt4Pos()[2], Vector2::zero);
  EXPECT_EQ(drawer->items()[1]->uvInAtlas()[2], Vector2::zero);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(drawer->GetNextItem(), before[i]);
  // The fourth comes from the pool: the last item given back.
  EXPECT_EQ(drawer->GetNextItem(), before[3]);
  EXPECT_EQ(drawer->itemNum(), 4);

  // A released drawer forgets its items without giving them back.
  const int pooledBeforeRelease = DrawerItem::pool().count();
  drawer->Release();
  EXPECT_TRUE(drawer->items().empty());
  EXPECT_EQ(DrawerItem::pool().count(), pooledBeforeRelease);
}

TEST(DrawerItems, TakeTheirCornersAndCoordinatesInOrder) {
  const Ref<DrawerItem> item = DrawerItem::GetItem();
  item->SetUV({0.1f, 0.2f, 0.3f, 0.4f});
  // The four numbers are left, bottom, right and top, spread over the corners in the same order as
  // the positions.
  EXPECT_EQ(item->uvInAtlas(), (Pt4{Vector2(0.1f, 0.2f), {0.1f, 0.4f}, {0.3f, 0.4f}, {0.3f, 0.2f}}));

  const std::vector<Vector2> poses{{9, 9}, {0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const std::vector<Vector2> uvs{{9, 9}, {0.5f, 0}, {0.5f, 1}, {1, 1}, {1, 0}};
  // Four entries are read from index 1, past the {9, 9}. The offset moves the positions only: (0,
  // 1) becomes (10, 21), while the coordinates stay.
  item->SetData(uvs, poses, {10, 20}, 1);
  EXPECT_EQ(item->pt4Pos(), (Pt4{Vector2(10, 20), {10, 21}, {11, 21}, {11, 20}}));
  EXPECT_EQ(item->uvInAtlas()[0], Vector2(0.5f, 0));
  // Lists too short for four corners from the start change nothing.
  item->SetData(uvs, poses, {0, 0}, 2);
  // From index 2 a list of five has three entries left, one too few, so the old corner stands.
  EXPECT_EQ(item->pt4Pos()[0], Vector2(10, 20));
  DrawerItem::RecoverItem(item);
}

TEST(DrawerRecords, AreResetWhenGivenBackAndPooledOnceEvenIfGivenBackTwice) {
  const Ref<DrawerData> record = DrawerData::GetItem();
  const Ref<UI::UIRes::SpriteData> sprite = New<UI::UIRes::SpriteData>();
  EXPECT_EQ(record->SetData(sprite, {1, 2}, {1, 3}, {2, 3}, {2, 2}), record);
  EXPECT_EQ(record->spriteData(), sprite);
  EXPECT_EQ(record->pt4Pos()[1], Vector2(1, 3));

  const Lease<DrawerData> kept(record);
  const int pooled = DrawerData::pool().count();
  DrawerData::RecoverItem(record);
  DrawerData::RecoverItem(record);
  EXPECT_EQ(DrawerData::pool().count(), pooled + 1);
  EXPECT_FALSE(kept);  // a script's hold on it ends
  EXPECT_EQ(record->spriteData(), nullptr);
  EXPECT_EQ(record->pt4Pos()[1], Vector2::zero);
  EXPECT_EQ(DrawerData::GetItem(), record);
}

TEST(DrawerRecords, AFullPoolGivesTheRecordUp) {
  std::vector<Ref<DrawerData>> records;
  // Taking one more than the maximum empties the pool first, whatever it held, so the last record
  // given back is the one without room.
  for (int i = 0; i <= DrawerData::m_MaxCount; ++i) records.push_back(DrawerData::GetItem());
  for (const Ref<DrawerData>& record : records) record->SetData(nullptr, {1, 1}, {1, 1}, {1, 1}, {1, 1});
  for (const Ref<DrawerData>& record : records) DrawerData::RecoverItem(record);
  EXPECT_EQ(DrawerData::pool().count(), DrawerData::m_MaxCount);
  // The record that finds no room is reset all the same.
  EXPECT_EQ(records.back()->pt4Pos()[0], Vector2::zero);
}

}  // namespace
