/*
 * Plays mouse drags on a widget with a `DragEvtComp` and checks what moves, where it is stopped
 * and which events the widget hears. The tests start from the fixture's canvas, panel and widget,
 * and may change the drag's target, area or border first. Results are read back as screen
 * rectangles, pixels and the widget's list of events, with y growing upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/controls/layout/rect_transform.h"
#include "support/test_canvas.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_screen_mgr.h"
#include "ui/framework/event/drag_evt_comp.h"
#include "ui/framework/event/ui_event_ctrl.h"
#include "ui/stand_in_widgets.h"
#include "ui/widgets/container/m_canvas.h"
#include "ui/widgets/core/m_ui_base.h"

namespace {

using namespace UI::UiEvent;
using EDragBorderType = DragEvtComp::EDragBorderType;
using EDragTargetType = DragEvtComp::EDragTargetType;
using EDragableAreaType = DragEvtComp::EDragableAreaType;
using namespace TestInput;
using UiTest::DragWidget;

/// A 200 x 200 canvas with a grey 100 x 100 panel off its centre, holding a 40 x 40 red widget that drags.
struct Drag : testing::Test, TestCanvas {
  Drag() {
    UiTest::RegisterStandIns();
    IU::InstMgrs();
    root->AddComponent<UI::MUI::MCanvas>();
    // On the screen the panel covers 80 to 180 on both axes and the widget 110 to 150: the centre
    // is at 100 + 30, and the widget reaches 20 either way. The presses in the tests are aimed by
    // these numbers.
    panel = Place(*root, {30, 30}, {100, 100}, Color(0.3f, 0.3f, 0.3f, 1.f));
    widget = Place(panel->node(), {0, 0}, {40, 40}, Color::red)->node().AddComponent<DragWidget>();
    drag = widget->node().AddComponent<DragEvtComp>();
    RunFrames(2);
  }
  ~Drag() override {
    // The callbacks and the screen manager are static in `IU` and would outlast the fixture.
    IU::ReleaseCallbacks();
    IU::screenMgr = nullptr;
  }

  /// A widget on a box centred at `offset` from its parent's centre.
  Ref<UI::MUI::MUIBase> Place(Engine::Node& parent, const Vector2& offset, const Vector2& size, const Color& color) {
    const Ref<Engine::Node> box = AddBox({0, 0, size.x, size.y}, &parent, color);
    Engine::RectTransform::Of(*box).Place({0.5f, 0.5f}, offset, size);
    box->set_layer(Engine::Layers::UI);
    return box->GetOrAddComponent<UI::MUI::MUIBase>();
  }

  /// Presses at `from`, moves to `to` in a few steps and, unless `hold`, releases there.
  void DragFromTo(const Vector2& from, const Vector2& to, bool hold = false) {
    TestInput::DragFromTo(
        from, to, [this](int count) { RunFrames(count); }, hold);
  }
  /// The widget's box on the screen: the canvas is one unit a pixel, centred.
  Rect OnScreen(const UI::MUI::MUIBase& ui) const {
    const Vector3 at = root->InverseTransformPoint(ui.node().position());
    const Rect r = ui.rect();
    // The rectangle is relative to the widget's pivot, and the pivot to the canvas's centre, hence
    // the 100. At the start x is 30 - 20 + 100 = 110.
    return {at.x + r.x + 100.f, at.y + r.y + 100.f, r.width, r.height};
  }
  int Count(UiEvtEnum kind) const {
    return static_cast<int>(std::count(widget->heard.begin(), widget->heard.end(), kind));
  }
  /// The drag copy, found as the red widget under the panel that is not the widget itself.
  Ref<DragWidget> Copy() const {
    for (const Ref<Engine::Node>& child : panel->node().children())
      if (const Ref<DragWidget> other = child->GetComponent<DragWidget>(); other && other != widget) return other;
    return nullptr;
  }

  Ref<UI::MUI::MUIBase> panel;
  Ref<DragWidget> widget;
  Ref<DragEvtComp> drag;
};

TEST_F(Drag, ByDefaultACopyFollowsThePointerAboveAllPanelsAndIsGoneAtTheEnd) {
  // A panel added later covers the place the copy is dragged to.
  const Ref<UI::MUI::MUIBase> cover = Place(*root, {60, 60}, {60, 60}, Color::blue);
  // Starts as true, so that the test also fails when no `EndDrag` is heard.
  bool copyAtEnd = true;
  widget->onEvent = [&](UiEvtEnum kind) {
    if (kind == UiEvtEnum::EndDrag) copyAtEnd = Copy() != nullptr;
  };
  const Rect before = OnScreen(*widget);
  DragFromTo({115, 115}, {145, 150}, true);

  const Ref<DragWidget> copy = Copy();
  ASSERT_TRUE(copy);
  const Rect moved = OnScreen(*copy);
  EXPECT_NEAR(moved.x, before.x + 30.f, 0.01f);
  EXPECT_NEAR(moved.y, before.y + 35.f, 0.01f);
  EXPECT_EQ(moved.size(), before.size());
  EXPECT_EQ(OnScreen(*widget).position(), before.position()) << "the widget itself stays";
  // The copy now covers 140 to 180 by 145 to 185. This point lies on it and on the blue cover (130
  // to 190), but outside the widget itself, which ends at 150.
  EXPECT_EQ(Pixel(160, 170), Color::red) << "the copy draws over the later panel";
  Shoot("drag_copy_above_panels");

  Release({145, 150});
  RunFrames(2);
  EXPECT_FALSE(copyAtEnd) << "listeners of the end see no copy";
  EXPECT_FALSE(Copy());
  EXPECT_EQ(Pixel(160, 170), Color::blue);
  EXPECT_EQ(Count(UiEvtEnum::BeginDrag), 1);
  EXPECT_GE(Count(UiEvtEnum::Drag), 1);
  EXPECT_EQ(widget->heard.back(), UiEvtEnum::EndDrag);
  (void)cover;
}

TEST_F(Drag, ACopyGoesWhenTheWidgetIsSwitchedOffOrDestroyedMidDrag) {
  // Switching off comes first: that widget can be switched on again for the second pass, a
  // destroyed one cannot.
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy);
    widget->node().SetActive(true);
    RunFrames(1);
    DragFromTo({125, 125}, {150, 150}, true);
    ASSERT_TRUE(Copy());
    const Ref<DragWidget> copy = Copy();
    if (destroy)
      widget->node().Destroy();
    else
      widget->node().SetActive(false);
    RunFrames(2);
    EXPECT_FALSE(copy) << "the copy is destroyed";
    Release({150, 150});
    RunFrames(2);
  }
}

TEST_F(Drag, AWidgetDraggedOnTheScreenStaysOnIt) {
  struct Case {
    EDragBorderType border;
    float inside;  // how much of the widget stays on the screen at most
  };
  drag->set_dragTargetType(EDragTargetType::Self);
  drag->set_dragableAreaType(EDragableAreaType::Screen);
  for (const Case c : {Case{EDragBorderType::Inner, 40.f}, Case{EDragBorderType::Border, 10.f}}) {
    SCOPED_TRACE(static_cast<int>(c.border));
    drag->set_dragBorderType(c.border);
    // The first pass leaves the widget in the top left corner, where the press at (125, 125) would
    // miss it.
    widget->set_anchoredPosition({0, 0});
    RunFrames(1);
    // Unclamped, the left edge would go to 110 + 135 = 245. It is held at 160 for `Inner` and at
    // 190 for `Border`.
    DragFromTo({125, 125}, {260, 40});
    const Rect right = OnScreen(*widget);
    EXPECT_NEAR(200.f - right.x, c.inside, 0.01f) << "right edge";
    // A press 5 units in from the left edge still hits the widget when only the strip from 190 to
    // 200 is on the screen. The drag then runs past the left and the top edge at once.
    DragFromTo({right.x + 5.f, right.center().y}, {-80, 300});
    const Rect left = OnScreen(*widget);
    EXPECT_NEAR(left.xMax(), c.inside, 0.01f) << "left edge";
    EXPECT_NEAR(200.f - left.y, c.inside, 0.01f) << "top edge";
  }
  Shoot("drag_window_stays_on_screen");
}

TEST_F(Drag, APressBelowTheDragHeightOrWithNothingToMoveOnlyRaisesEvents) {
  drag->set_dragTargetType(EDragTargetType::Self);
  drag->set_dragAvailableMaxHeight(10);
  DragFromTo({125, 125}, {160, 160});
  EXPECT_EQ(widget->anchoredPosition(), Vector2(0, 0)) << "pressed 25 units below the top";
  EXPECT_EQ(Count(UiEvtEnum::Drag), 0);
  EXPECT_EQ(Count(UiEvtEnum::EndDrag), 1);

  // The widget's top is at 150, so this press is 8 below it, within the height of 10.
  DragFromTo({125, 142}, {135, 162});
  EXPECT_EQ(widget->anchoredPosition(), Vector2(10, 20)) << "pressed by the title";

  widget->heard.clear();
  drag->set_dragNone(true);
  // The widget now reaches up to 170, so this press is 5 below its top: `dragNone` keeps it in
  // place, not the height.
  DragFromTo({135, 165}, {60, 60});
  EXPECT_EQ(widget->anchoredPosition(), Vector2(10, 20));
  EXPECT_EQ(Count(UiEvtEnum::BeginDrag), 1);
  EXPECT_GE(Count(UiEvtEnum::Drag), 1);
  EXPECT_EQ(Count(UiEvtEnum::EndDrag), 1);
  EXPECT_FALSE(Copy());
}

TEST_F(Drag, OnlyACustomAreaTakesARectangleAndItClampsAtOnce) {
  drag->set_dragTargetType(EDragTargetType::Self);
  drag->set_dragBorderType(EDragBorderType::Inner);
  drag->set_dragableAreaType(EDragableAreaType::Screen);
  drag->set_dragableRect({0, 0, 10, 10});
  EXPECT_EQ(drag->dragableRect(), Rect(-100, -100, 200, 200)) << "the screen's area stays";

  drag->set_dragableAreaType(EDragableAreaType::Custom);
  widget->set_anchoredPosition({0, 0});
  // The area is measured from the canvas's centre: -100 to -40 is 0 to 60 on the screen, and the
  // widget at 110 to 150 lies outside it.
  drag->set_dragableRect({-100, -100, 60, 60});  // the canvas's lower-left corner
  EXPECT_NE(widget->anchoredPosition(), Vector2(0, 0)) << "clamped at once";
  DragFromTo({70, 70}, {80, 80});  // a press measures the parent's place
  const Rect placed = OnScreen(*widget);
  EXPECT_NEAR(placed.xMax(), 60.f, 0.01f);
  EXPECT_NEAR(placed.yMax(), 60.f, 0.01f);

  widget->set_anchoredPosition({0, 0});
  drag->set_dragableAreaType(EDragableAreaType::Custom);
  EXPECT_EQ(widget->anchoredPosition(), Vector2(0, 0)) << "the same type does not clamp again";
  drag->Reposition();
  EXPECT_NE(widget->anchoredPosition(), Vector2(0, 0));
}

TEST_F(Drag, AParentAreaNeedsAParentWidget) {
  drag->set_dragTargetType(EDragTargetType::Self);
  drag->set_dragBorderType(EDragBorderType::Inner);
  drag->set_dragableAreaType(EDragableAreaType::Parent);
  DragFromTo({125, 125}, {300, 300});
  EXPECT_NEAR(OnScreen(*widget).xMax(), OnScreen(*panel).xMax(), 0.01f) << "inside the panel";
  EXPECT_NEAR(OnScreen(*widget).yMax(), OnScreen(*panel).yMax(), 0.01f);

  widget->node().SetParent(nullptr);
  // Setting the type it already has would be no change, so the detour over `Infinite` makes
  // `Parent` apply anew, now without a parent.
  drag->set_dragableAreaType(EDragableAreaType::Infinite);
  drag->set_dragableAreaType(EDragableAreaType::Parent);
  // The message says that there is no parent node, or that the parent node has no UI component.
  EXPECT_NE(log.Errors().find("没有父节点或者父节点没有UI组件"), std::string::npos);
  log.Clear();
}

}  // namespace
