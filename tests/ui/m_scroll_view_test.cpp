/*
 * Tests a scroll view widget that wraps an engine scroll control. It reports which ways the
 * content can move, raises value changes as the position shifts, and applies styles to its parts.
 * Counters in the fixture hear the view's own value events and the state changes that bubble up to
 * the panel, so the tests can check that an event came the right number of times. Several checks
 * depend on the last reported position, which makes the order of the scroll calls matter.
 */
#include "ui/widgets/scroll/m_scroll_view.h"

#include <gtest/gtest.h>

#include "scroll_fixture.h"
#include "ui/framework/core/cfg/cfg_record.h"
#include "ui/framework/core/cfg/ui_g_cfg_mgr.h"
#include "ui/widgets/styled_widgets.h"

namespace {

using UI::MUI::MScrollView;
using UI::UiEvent::UiEvtDataBase;
using UI::UiEvent::UiEvtEnum;

// The counters run on through a test, so expected values are totals so far, not the count of the
// latest step.
struct ScrollViews : testing::Test, ScrollFixture {
  ~ScrollViews() override { EXPECT_EQ(log.Errors(), ""); }

  /// A 120 x 100 viewport at (20, 20) over content of that size, with listeners counting the view's events and the
  /// state changes that reach the panel.
  Ref<MScrollView> Counted(const Vector2& contentSize) {
    const Ref<MScrollView> view = View({20, 20, 120, 100}, contentSize);
    view->AddEventListener(UiEvtEnum::ValueChange, [this](const Ref<UiEvtDataBase>&, const Any&) { ++values; });
    panel->AddEventListener(UiEvtEnum::StateChange, [this](const Ref<UiEvtDataBase>&, const Any&) { ++states; });
    return view;
  }
  // Moves the control and then calls the view's handler directly, so the effect can be checked
  // without running a frame.
  void ScrollTo(float normalizedY) {
    control->set_verticalNormalizedPosition(normalizedY);
    view->OnScrollRectChange({0, normalizedY});
  }

  Ref<MScrollView> view;
  int values = 0;
  int states = 0;
};

TEST_F(ScrollViews, OffsetsAndDirectionsFollowTheContentAndAChangeBubblesOnce) {
  view = Counted({120, 100});
  for (const float offset :
       {view->contentOffLeft(), view->contentOffRight(), view->contentOffTop(), view->contentOffBotton()}) {
    EXPECT_EQ(offset, 0);
  }
  view->CheckContentCanMoveDir();
  // Content as large as the viewport can move nowhere. That equals the starting state, so no event
  // is raised.
  EXPECT_EQ(view->contentCamMoveDir(), 0);
  EXPECT_EQ(states, 0);

  Engine::RectTransform::Of(*content).set_sizeDelta({120, 300});
  EXPECT_EQ(view->contentOffTop(), 0);
  // 100 of viewport less 300 of content leaves 200 hidden below.
  EXPECT_EQ(view->contentOffBotton(), -200);
  view->CheckContentCanMoveDir();
  EXPECT_EQ(view->contentCamMoveDir(), MScrollView::MoveTop);
  EXPECT_TRUE(view->contentCanMoveTop());
  EXPECT_FALSE(view->contentCamMoveBotton());
  EXPECT_EQ(states, 1);
  view->CheckContentCanMoveDir();
  // Checking again with the same result must stay silent; the event marks a change of direction
  // flags.
  EXPECT_EQ(states, 1);

  view->set_contentAnchoredPosY(100);
  EXPECT_EQ(view->contentAnchoredPosX(), 0);
  view->CheckContentCanMoveDir();
  // Moved up by 100, the content has 100 hidden above and 100 below, so both flags are set and the
  // change counts once.
  EXPECT_EQ(view->contentCamMoveDir(), MScrollView::MoveTop | MScrollView::MoveBottom);
  EXPECT_EQ(states, 2);
}

TEST_F(ScrollViews, ValueChangesWaitForAStepUnlessTheContentIsNoWiderThanTheView) {
  // The content is 300 wide against a view of 120, which is the case where small steps are held
  // back.
  view = Counted({300, 1000});
  view->set_horizontal(false);
  ScrollTo(1.f);
  ScrollTo(0.97f);
  // The first position is reported. 0.97 is just 0.03 away from it and is held back, while 0.91
  // below is 0.09 away and passes.
  EXPECT_EQ(values, 1);
  ScrollTo(0.91f);
  EXPECT_EQ(values, 2);

  // Hidden by alpha, or in a hidden panel, it raises nothing and keeps its last position.
  view->set_alphaVisible(false);
  ScrollTo(0.5f);
  view->set_alphaVisible(true);
  panel->set_layerVisible(false);
  ScrollTo(0.4f);
  EXPECT_EQ(values, 2);
  panel->set_layerVisible(true);
  // This is 0.03 from 0.91, the last reported position. Had 0.5 or 0.4 been stored while hidden,
  // the distance would be large and an event would follow.
  ScrollTo(0.88f);
  EXPECT_EQ(values, 2);

  // At 120 the content is no wider than the view, so steps as small as 0.01 are reported.
  Engine::RectTransform::Of(*content).set_sizeDelta({120, 1000});
  ScrollTo(0.87f);
  ScrollTo(0.86f);
  EXPECT_EQ(values, 4);

  // A scroll view outside any panel counts as shown.
  const Ref<Engine::Node> loose = AddBox({0, 0, 50, 50});
  const Ref<Engine::ScrollRect> looseControl = loose->AddComponent<Engine::ScrollRect>();
  looseControl->set_content(&Engine::RectTransform::Of(*AddBox({0, 0, 50, 50}, loose)));
  const Ref<MScrollView> outside = loose->AddComponent<MScrollView>();
  int outsideValues = 0;
  outside->AddEventListener(UiEvtEnum::ValueChange,
                            [&outsideValues](const Ref<UiEvtDataBase>&, const Any&) { ++outsideValues; });
  // Without a panel to ask about visibility, the view must still report and not fail on the absent
  // parent.
  outside->OnScrollRectChange({0, 0});
  EXPECT_EQ(outsideValues, 1);
}

TEST_F(ScrollViews, TheControlIsHeardOnceAcrossWakingsAndNotAfterARelease) {
  view = Counted({120, 1000});
  view->TryAwakeUI();
  // Waking again must not add a second listener to the control, or the one scroll below would
  // count twice.
  view->TryAwakeUI();
  control->set_verticalNormalizedPosition(0.5f);
  // Here the control itself reports the change, during a frame, and the view's handler is not
  // called by hand.
  RunFrames();
  EXPECT_EQ(values, 1);

  view->set_normalizedPositionX(0.3f);
  // Setting one axis must write back the other unchanged.
  EXPECT_NEAR(view->normalizedPositionY(), 0.5f, 1e-5f);
  view->set_horizontalStr("true");
  EXPECT_TRUE(control->horizontal);
  view->set_movementTypeNum(2);
  EXPECT_EQ(control->movementType, Engine::MovementType::Clamped);
  // 3 is outside the accepted values, so it throws.
  EXPECT_THROW(view->set_verticalScrollbarVisibilityNum(3), InvalidArgument);
  EXPECT_EQ(view->mViewport(), viewport->GetComponent<UI::MUI::MImage>());
  EXPECT_EQ(view->mContent(), content->GetComponent<UI::MUI::MRect>());
  EXPECT_EQ(view->mVerticalScrollbar(), bar->node().GetComponent<UI::MUI::MScrollbar>());
  // A bar that does not exist reads as null, not as an error.
  EXPECT_FALSE(view->mHorizontalScrollbar());

  view->Release();
  // Release lets go of the control, so later scrolling is not heard and reading a position throws.
  EXPECT_FALSE(view->uScrollRect());
  control->set_verticalNormalizedPosition(0.1f);
  RunFrames();
  EXPECT_EQ(values, 1);
  EXPECT_THROW(view->normalizedPositionY(), NullReference);
}

TEST_F(ScrollViews, AStyleSetsTheControlTheViewportAndTheScrollbarsArea) {
  UI::MUI::RegisterStyledWidgets();
  // Values are written as strings and converted when a style is applied. The nested viewport and
  // sliding area entries are meant for child widgets, not for the styled widget itself.
  IU::cfgMgr->ParseUiCfgJson(UI::UiCfg::CfgRecord::ReadFile(R"({"uiCfgs": {"uiTypeOptions": {
    "scrollviewCfgs": {"scrollviewCfg": {"cfgID": "bag", "verticalScrollbarSpacing": "6",
                                         "verticalScrollbarVisibilityNum": "1", "width": "150",
                                         "viewportCfg": {"imageTypeNum": "1"}}},
    "scrollbarCfgs": {"scrollbarCfg": {"cfgID": "thin", "transitionNum": "0", "slidingAreaCfg": {"width": "8"}}}}}})"));
  view = Counted({120, 300});
  // Applying the style by its id replaces the width of 120 with 150 and reaches both the control
  // and the viewport's image.
  view->set_uiCfgID("bag");
  EXPECT_EQ(control->verticalScrollbarSpacing, 6);
  EXPECT_EQ(control->verticalScrollbarVisibility, Engine::ScrollbarVisibility::AutoHide);
  EXPECT_EQ(view->width(), 150);
  EXPECT_EQ(view->mViewport()->imageType(), Engine::ImageType::Sliced);
  const Ref<UI::MUI::MScrollbar> scrollbar = view->mVerticalScrollbar();
  // The scrollbar takes its own style, whose nested entry sets the width of its sliding area to 8.
  scrollbar->set_uiCfgID("thin");
  EXPECT_EQ(scrollbar->mSlidingArea()->width(), 8);
}

}  // namespace
