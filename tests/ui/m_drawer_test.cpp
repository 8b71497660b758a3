/*
 * Checks the quad drawer and the group that shares one drawer among several painters under a flag.
 * The drawer tests bracket their items with StartDraw and read the resulting quads from the
 * control below. The group tests queue quads with AddDrawerData, which only marks the flag as
 * changed; the drawer is cloned from the template and filled when the late pass runs, so each test
 * calls LatePass before it looks. The fixture supplies a hand-operated resource manager whose
 * atlas bundle counts as loaded, so sprites from it resolve without waiting.
 */
#include "ui/widgets/graphic/m_drawer.h"

#include <gtest/gtest.h>

#include "engine/controls/graphics/sprite.h"
#include "engine/render/texture/texture_2d.h"
#include "skin_widgets.h"
#include "support/test_canvas.h"
#include "ui/framework/core/g_update_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_log.h"

namespace {

using UI::MUI::MDrawer;
using UI::MUI::MDrawerGroup;
using UI::UControl::Pt4;
using UI::UControl::UDrawer;

/// An atlas "ui/art" of a red sprite "a" on the left half of a 32 x 16 texture and a green "b" on the right.
struct Drawers : testing::Test, TestCanvas {
  Drawers() : TestCanvas(Engine::Options::Display::Offscreen, 200, 200) {
    IU::InstMgrs();
    IU::gUpdateMgr->StartUpdate();
    IU::resMgr = New<UiTest::ManualResMgr>();
    const auto bundle = Cast<UiTest::ManualBundle>(IU::resMgr->GetBundleByUrl("ui/art", ""));
    // Marked as loaded by hand; a bundle without this mark is still loading, which the sprite test
    // uses with "ui/unloaded".
    bundle->state = UI::UIRes::BundleState::LoadedSuccess;
    std::vector<Color> pixels;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 32; ++x) pixels.push_back(x < 16 ? Color::red : Color::green);
    // Without point filtering red and green would blend where the two sprites meet at x = 16.
    sheet->set_filterMode(Engine::FilterMode::Point);
    sheet->SetPixels(pixels);
    sheet->Apply();
    const auto atlas = New<Engine::SpriteAtlas>();
    for (const auto& [name, x] : {std::pair{"a", 0.f}, {"b", 16.f}}) {
      const auto sprite = New<Engine::Sprite>(*sheet, Rect(x, 0, 16, 16), Vector2(0.5f, 0.5f));
      sprite->set_name(name);
      atlas->Add(*sprite);
    }
    bundle->atlas = atlas;
  }
  // The managers are shared static state, so callbacks left by one test must not reach the next.
  ~Drawers() override { IU::ReleaseCallbacks(); }

  static Ref<UI::UIRes::SpriteData> Sprite(const std::string& url) {
    return Cast<UI::UIRes::SpriteData>(IU::resMgr->GetResData(url));
  }
  Ref<MDrawer> NewDrawer(const Ref<Engine::Node>& parent = nullptr) {
    return Add<UDrawer>({0, 0, 200, 200}, parent)->node().AddComponent<MDrawer>();
  }
  /// A group holding a template drawer, unless `withTemplate` is false.
  Ref<MDrawerGroup> NewGroup(bool withTemplate = true) {
    const Ref<Engine::Node> box = New<Engine::Node>("Group", *root);
    Engine::RectTransform::Of(*box).Place(Vector2::zero, Vector2::zero, {200, 200});
    if (withTemplate) NewDrawer(box);
    return box->AddComponent<MDrawerGroup>();
  }
  /// Runs the UI's late timers once.
  static void LatePass() { IU::gUpdateMgr->LateUpdate(); }
  // A missing drawer gives -1, which keeps it apart from a drawer that exists but has nothing to
  // draw.
  static int Drawn(const Ref<MDrawer>& drawer) { return drawer ? drawer->uDrawer()->itemNum() : -1; }

  const Ref<Engine::Texture2D> sheet = New<Engine::Texture2D>(32, 16);
};

TEST_F(Drawers, ListsGiveOneQuadForEachFourPositionsBothHoldShiftedByTheOffset) {
  const Ref<MDrawer> drawer = NewDrawer();
  const auto points = [](int n) {
    const auto list = New<List<Vector2>>();
    for (int i = 0; i < n; ++i) list->Add(Vector2(static_cast<float>(i), 1.f));
    return list;
  };
  struct Case {
    int positions, uvs, quads;
  };
  // The shorter list decides and an incomplete quad is dropped: min(10, 8) / 4 = 2, min(3, 3) / 4
  // = 0 and min(8, 12) / 4 = 2.
  for (const Case& c : {Case{10, 8, 2}, Case{3, 3, 0}, Case{8, 12, 2}}) {
    drawer->StartDraw();
    drawer->AddItem(points(c.positions), points(c.uvs), Vector2(5, -2));
    EXPECT_EQ(Drawn(drawer), c.quads) << c.positions << " and " << c.uvs;
  }
  // Still the last case, 8 positions and 12 uvs. Item 1 begins at list index 4, so its first
  // corner is (4, 1) + (5, -2) = (9, -1). The uv stays (4, 1), since the offset moves positions
  // only.
  const auto& item = drawer->uDrawer()->items()[1];
  EXPECT_EQ(item->pt4Pos()[0], Vector2(9, -1));
  EXPECT_EQ(item->uvInAtlas()[0], Vector2(4, 1));
  // A missing list adds no item, so the two from before remain.
  drawer->AddItem(nullptr, points(4));
  EXPECT_EQ(Drawn(drawer), 2);
}

TEST_F(Drawers, ASpriteTakesItsOwnSizeAboutItsPivotAndTurnsAboutThePosition) {
  const Ref<MDrawer> drawer = NewDrawer();
  const auto corners = [&](float angle) {
    drawer->StartDraw();
    drawer->AddItem(Sprite("ui/art/a.png"), 50.f, 60.f, angle);
    return drawer->uDrawer()->items()[0]->pt4Pos();
  };
  const Pt4 straight = corners(0.f);
  // The 16 x 16 sprite has its pivot in the middle and reaches 8 to each side of (50, 60): from
  // (42, 52) to (58, 68). Corner 0 is the lower left and corner 2 the upper right.
  EXPECT_EQ(straight[0], Vector2(42, 52));
  EXPECT_EQ(straight[2], Vector2(58, 68));
  const Pt4 full = corners(360.f);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR((full[k] - straight[k]).magnitude(), 0.f, 1e-3f);
  const Pt4 quarter = corners(90.f);
  // The turn is counter-clockwise: the lower-left offset (-8, -8) becomes (8, -8), so the corner
  // lands on (58, 52).
  EXPECT_NEAR(quarter[0].x, 58.f, 1e-3f);
  EXPECT_NEAR(quarter[0].y, 52.f, 1e-3f);
  // Turning moves the corners but not the uvs. Sprite "a" ends at pixel 16 of 32, hence u = 0.5.
  EXPECT_EQ(drawer->uDrawer()->items()[0]->uvInAtlas()[2], Vector2(0.5f, 1.f));

  drawer->StartDraw();
  drawer->AddItem(Sprite("ui/unloaded/a.png"), 0.f, 0.f, 0.f);
  drawer->AddItem(Ref<UI::UIRes::SpriteData>(), 0.f, 0.f, 0.f);
  EXPECT_EQ(Drawn(drawer), 0) << "a sprite still loading takes no item";
}

TEST_F(Drawers, AClearKeepsTheItemsItMayAndGivesTheRestBack) {
  const Ref<MDrawer> drawer = NewDrawer();
  drawer->set_itemNumWhenClear(16);
  const auto frame = [&](int quads) {
    drawer->StartDraw();
    for (int i = 0; i < quads; ++i) drawer->AddItem(Sprite("ui/art/a.png"), 10.f * i, 0.f, 0.f);
    drawer->EndDraw();
  };
  frame(40);
  frame(0);
  // The pool had grown to 40 items; the empty frame cuts it to the 16 it may keep. Items in the
  // pool are not the same as items drawn.
  EXPECT_EQ(drawer->uDrawer()->items().size(), 16u);
  frame(10);
  EXPECT_EQ(Drawn(drawer), 10);
  drawer->Release();
  // The node has no drawing control, and the setter needs one, so it throws instead of ignoring
  // the value.
  EXPECT_THROW(New<Engine::Node>("Bare")->AddComponent<MDrawer>()->set_itemNumWhenClear(1), NullReference);
}

TEST_F(Drawers, AGroupDrawsEachChangedFlagOnceInTheLatePassWithAllItsPainters) {
  const Ref<MDrawerGroup> group = NewGroup();
  RunFrames(1);
  const Ref<UI::MUI::MUIBase> left = New<Engine::Node>("Left")->AddComponent<UI::MUI::MUIBase>();
  const Ref<UI::MUI::MUIBase> right = New<Engine::Node>("Right")->AddComponent<UI::MUI::MUIBase>();
  // Corners go lower left, upper left, upper right, lower right, for a square from x to x + 40 and
  // from 80 to 120 in height.
  const auto square = [&](const Ref<UI::MUI::MUIBase>& painter, const std::string& url, float x) {
    group->AddDrawerData("ui/art", painter, Sprite(url), {x, 80}, {x, 120}, {x + 40, 120}, {x + 40, 80});
  };
  square(left, "ui/art/a.png", 20);
  square(right, "ui/art/b.png", 120);
  EXPECT_FALSE(group->DrawerOf("ui/art")) << "nothing is drawn before the late pass";
  LatePass();
  const Ref<MDrawer> drawer = group->DrawerOf("ui/art");
  ASSERT_TRUE(drawer);
  EXPECT_EQ(Drawn(drawer), 2);
  EXPECT_EQ(drawer->uiSkin(), "ui/art/a.png") << "the first sprite gives the texture";
  // Sprite "b" fills the right half of the texture, so its upper-right uv is (1, 1).
  EXPECT_EQ(drawer->uDrawer()->items()[1]->uvInAtlas()[2], Vector2(1.f, 1.f));
  EXPECT_TRUE(drawer->node().activeSelf());
  RunFrames(1);
  Shoot("drawer_group_two_painters");

  // Cleared, then added again before the pass: one redraw with the final quads.
  group->ClearDrawerData("ui/art", right);
  square(right, "ui/art/b.png", 100);
  square(right, "ui/art/b.png", 140);
  LatePass();
  // One quad from the left painter and two from the right. The quad cleared before is gone, and
  // the last one added, at x = 140, comes last.
  EXPECT_EQ(Drawn(drawer), 3);
  EXPECT_EQ(drawer->uDrawer()->items()[2]->pt4Pos()[0], Vector2(140, 80));

  // A painter that goes draws nothing more; the only painter cleared leaves the clone empty.
  right->node().DestroyNow();
  // Destroying a painter is not relied on to mark the flag, so the test asks for the redraw
  // itself. The two quads of the right painter drop out and 3 become 1.
  group->SetFlagDirty("ui/art");
  LatePass();
  EXPECT_EQ(Drawn(drawer), 1);
  group->ClearDrawerData("ui/art", left);
  LatePass();
  // The clone is kept for later use rather than destroyed when it runs empty.
  EXPECT_EQ(group->DrawerOf("ui/art"), drawer);
  EXPECT_EQ(Drawn(drawer), 0);

  // Released with a redraw pending: none runs, and later adds are ignored.
  square(left, "ui/art/a.png", 20);
  group->Release();
  LatePass();
  EXPECT_EQ(Drawn(drawer), 0);
}

TEST_F(Drawers, AGroupWithoutATemplateDrawsNothingAndSaysSoOnce) {
  std::vector<std::string> lines;
  UI::UILog::UILog::LogFunc =
      Delegate<void(const std::string&)>([&](const std::string& line) { lines.push_back(line); });
  const Ref<MDrawerGroup> group = NewGroup(false);
  RunFrames(1);
  // Two passes ask for the same missing template, yet one line is expected in the log.
  for (int pass = 0; pass < 2; ++pass) {
    group->AddDrawerData("ui/art", group, Sprite("ui/art/a.png"), {}, {}, {}, {});
    LatePass();
  }
  EXPECT_FALSE(group->DrawerOf("ui/art"));
  EXPECT_EQ(lines.size(), 1u);
  // The delegate holds a reference to the local list, so it must be removed before the list goes
  // out of scope.
  UI::UILog::UILog::LogFunc = {};
}

}  // namespace
