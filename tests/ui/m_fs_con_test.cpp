#include "ui/widgets/container/m_fs_con.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/controls/layout/rect_transform.h"
#include "support/test_canvas.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_screen_mgr.h"
#include "ui/widgets/container/m_canvas.h"

namespace {

using UI::MUI::FS9GDirEnmu;
using UI::MUI::MFS9GCon;

/// A 300 x 200 screen whose main container sits inside the margins, with a nine-grid backdrop stretched over it.
struct FullScreen : testing::Test, TestCanvas {
  FullScreen() : TestCanvas(Engine::Options::Display::Offscreen, 300, 200) {
    IU::InstMgrs();
    root->AddComponent<UI::MUI::MCanvas>();
    main = AddBox({}, nullptr, Color::black)->AddComponent<UI::MUI::MUIBase>();
    Engine::RectTransform::Of(main->node()).Stretch();
    IU::screenMgr->set_mainUICon(main);
    const Ref<Engine::Node> box = AddBox({}, &main->node(), Color::clear);
    Engine::RectTransform::Of(*box).Stretch();
    grid = box->AddComponent<MFS9GCon>();
  }
  ~FullScreen() override {
    IU::screenMgr->uiMargrinLTRB = {};
    IU::screenMgr->RefreshFsUiSize();
    IU::ReleaseCallbacks();
  }

  /// A cell anchored as the templates anchor it: along the row's and column's edges, stretched where it is a middle.
  void Cell(FS9GDirEnmu pos, const Color& color) {
    const int index = static_cast<int>(pos), column = index % 3, row = index / 3;
    // Column 0 hugs the left edge, 2 the right, 1 stretches; row 0 hugs the top, 2 the bottom, 1 stretches.
    const float xMin = column == 2 ? 1.f : 0.f, xMax = column == 0 ? 0.f : 1.f;
    const float yMin = row == 0 ? 1.f : 0.f, yMax = row == 2 ? 0.f : 1.f;
    const Ref<UI::MUI::MUIBase> cell = AddBox({}, &grid->node(), color)->AddComponent<UI::MUI::MUIBase>();
    cell->set_anchorMin({xMin, yMin});
    cell->set_anchorMax({xMax, yMax});
    cell->set_pivot({column == 2 ? 1.f : 0.f, row == 0 ? 1.f : 0.f});
    cell->set_offsetMin(Vector2::zero);
    cell->set_offsetMax(Vector2::zero);
    grid->SetGridUi(pos, cell);
  }
  void Margins(float left, float top, float right, float bottom) {
    IU::screenMgr->uiMargrinLTRB = {left, top, right, bottom};
    IU::screenMgr->RefreshFsUiSize();
    RunFrames(1);
  }
  Rect OnScreen(FS9GDirEnmu pos) const {
    const Ref<UI::MUI::MUIBase> cell = grid->GetGridUi(pos);
    const Vector3 at = root->InverseTransformPoint(cell->node().position());
    const Rect r = cell->rect();
    return {at.x + r.x + 150.f, at.y + r.y + 100.f, r.width, r.height};
  }

  Ref<UI::MUI::MUIBase> main;
  Ref<MFS9GCon> grid;
};

TEST_F(FullScreen, TheCentreCoversTheSafeAreaAndTheBorderCellsTheMarginsAfterEachResize) {
  using enum FS9GDirEnmu;
  Cell(TopLeft, Color::red);
  Cell(TopCenter, Color::green);
  Cell(MidLeft, Color(1.f, 1.f, 0.f, 1.f));
  Cell(MidCenter, Color::blue);
  Cell(BotCenter, Color::white);
  Cell(BotRight, Color(0.f, 1.f, 1.f, 1.f));
  // TopRight, MidRight and BotLeft stay empty and are skipped.

  Margins(0, 0, 0, 0);
  EXPECT_EQ(grid->offsetMin(), Vector2::zero);
  EXPECT_EQ(OnScreen(MidCenter), Rect(0, 0, 300, 200));
  EXPECT_EQ(OnScreen(TopLeft).size(), Vector2::zero);

  Margins(60, 0, 60, 20);
  EXPECT_EQ(grid->offsetMin(), Vector2(-60, -20));
  EXPECT_EQ(grid->offsetMax(), Vector2(60, 0));
  EXPECT_EQ(main->rect().size(), Vector2(180, 180));
  EXPECT_EQ(OnScreen(MidCenter), Rect(60, 20, 180, 180)) << "the centre is the safe area";
  EXPECT_EQ(OnScreen(TopLeft), Rect(0, 200, 60, 0));
  EXPECT_EQ(OnScreen(BotCenter), Rect(60, 0, 180, 20));
  EXPECT_EQ(OnScreen(MidLeft), Rect(0, 20, 60, 180));
  EXPECT_EQ(OnScreen(BotRight), Rect(240, 0, 60, 20));
  Shoot("full_screen_nine_grid");
  // The backdrop still reaches every edge of the screen, past the main container.
  EXPECT_EQ(Pixel(150, 100), Color::blue);
  EXPECT_EQ(Pixel(10, 100), Color(1.f, 1.f, 0.f, 1.f));
  EXPECT_EQ(Pixel(150, 5), Color::white);
  EXPECT_EQ(Pixel(295, 5), Color(0.f, 1.f, 1.f, 1.f));

  EXPECT_FALSE(grid->GetGridUi(9));
  EXPECT_FALSE(grid->GetGridUi(-1));
  // An index outside the nine cells fills none of them, the empty ones included.
  std::vector<Ref<UI::MUI::MUIBase>> cells;
  for (int i = 0; i < MFS9GCon::FS9GDirMaxNum; ++i) cells.push_back(grid->GetGridUi(i));
  EXPECT_TRUE(cells[4] && cells[4] != main && !cells[2]);
  grid->SetGridUi(-1, main);
  grid->SetGridUi(9, main);
  for (int i = 0; i < MFS9GCon::FS9GDirMaxNum; ++i) EXPECT_EQ(grid->GetGridUi(i), cells[i]) << "cell " << i;
  EXPECT_FALSE(grid->GetGridUi(9));
  EXPECT_FALSE(grid->GetGridUi(-1));

  grid->Release();
  Margins(10, 10, 10, 10);
  EXPECT_EQ(grid->offsetMin(), Vector2(-60, -20)) << "a released container no longer follows";
}

}  // namespace
