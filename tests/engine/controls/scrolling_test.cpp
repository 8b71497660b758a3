/*
 * Drags, flings and wheels a vertical list and checks where its content comes to rest. Input and
 * code both move the content; the view then brings the scrollbar in line and reports the move to
 * its listeners when a frame runs. The content's offset is 0 at the top and grows to its height
 * less the viewport's, 900 here, while the normalized position runs the other way, from 1 at the
 * top to 0 at the bottom. Expected values follow from those two scales.
 */
#include <gtest/gtest.h>

#include "engine/controls/events/event_trigger.h"
#include "engine/controls/events/selectable.h"
#include "engine/controls/graphics/mask.h"
#include "engine/controls/scrolling/scroll_rect.h"
#include "engine/controls/selection/scrollbar.h"
#include "support/test_canvas.h"

namespace Engine {
namespace {

using namespace TestInput;

/// A vertical list: the viewport spans 20..140 x 50..150 on screen, a 1,000 unit tall content hangs from its top, a
/// button sits at the top of the content (30..130 x 100..140), and a scrollbar is at the right (140..160).
struct Scrolling : testing::Test, TestCanvas {
  Scrolling() : TestCanvas(Options::Display::None) {
    scroll = AddBox({20, 50, 140, 100}, nullptr, Color::gray)->AddComponent<ScrollRect>();
    const Ref<Node> viewport = AddBox({0, 0, 120, 100}, &scroll->node());
    viewport->AddComponent<Mask>();
    const Ref<Node> content = AddBox({0, 0, 0, 0}, viewport);
    RectTransform::Of(*content).Place({0, 1}, Vector2::zero, {120, 1000});
    const Ref<Node> face = AddBox({0, 0, 0, 0}, content, Color::red);
    RectTransform::Of(*face).Place({0, 1}, {10, -10}, {100, 40});
    button = face->AddComponent<Button>();
    button->onClick().AddListener([this] { ++clicks; });

    bar = AddBox({120, 0, 20, 100}, &scroll->node())->AddComponent<Scrollbar>();
    bar->set_direction(SlideDirection::BottomToTop);
    const Ref<Node> handle = AddBox({0, 0, 0, 0}, AddBox({0, 0, 20, 100}, &bar->node()), Color::blue);
    bar->set_handle(&RectTransform::Of(*handle));

    scroll->horizontal = false;
    scroll->set_viewport(&RectTransform::Of(*viewport));
    scroll->set_content(&RectTransform::Of(*content));
    scroll->set_verticalScrollbar(bar);
    // Added before the first frame, so the list already holds one entry, the position at rest,
    // when a test begins.
    scroll->onValueChanged().AddListener([this](Vector2 position) { changes.push_back(position); });
    RunFrames();
  }
  ~Scrolling() override { EXPECT_EQ(log.Errors(), ""); }

  float Top() const { return scroll->content()->anchoredPosition().y; }
  /// Presses there, and moves one step a frame.
  void Drag(const Vector2& from, std::initializer_list<Vector2> steps) {
    // The finger is left down, so that a test can look at the view while it is held; the caller
    // has to release it.
    Press(from);
    RunFrames();
    for (const Vector2& step : steps) Move(step), RunFrames();
  }

  Ref<ScrollRect> scroll;
  Ref<Button> button;
  Ref<Scrollbar> bar;
  int clicks = 0;
  std::vector<Vector2> changes;
};

TEST_F(Scrolling, ADragThatStartsOnAButtonScrollsWithoutClickingIt) {
  // The first 10 pixels only tell a drag from a press; it scrolls from there.
  Drag({80, 120}, {{80, 125}, {80, 135}, {80, 145}});
  // The drag begins at 135, the first step more than 10 pixels from the press, and 145 is 10
  // further.
  EXPECT_EQ(Top(), 10);
  EXPECT_EQ(button->state(), SelectionState::Selected);
  Release({80, 145});
  RunFrames();
  EXPECT_EQ(clicks, 0);
  // The release may leave the content gliding. Stopped here, the button spans 110..150 on screen,
  // and the tap at 130 meets it.
  scroll->StopGliding();
  Tap({80, 130});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Scrolling, AFlingGlidesSlowerAndSlowerAndAPressStopsIt) {
  Drag({80, 52}, {{80, 70}, {80, 100}, {80, 130}});
  Release({80, 130});
  RunFrames();
  // The first step has nothing before it to compare with, so it starts from a value that any step
  // stays below.
  float last = Top(), lastStep = 1e9f;
  for (int frame = 0; frame < 10; ++frame) {
    RunFrames();
    const float step = Top() - last;
    EXPECT_GT(step, 0.f);
    EXPECT_LT(step, lastStep);
    last = Top(), lastStep = step;
  }
  Press({80, 100});
  RunFrames(2);
  EXPECT_EQ(scroll->velocity(), Vector2::zero);
  // Read after the press has stopped the glide, so that the frames that follow must add nothing.
  last = Top();
  RunFrames(5);
  EXPECT_EQ(Top(), last);
  Release({80, 100});
  RunFrames();
}

TEST_F(Scrolling, AFlingIntoTheEdgeOfClampedContentStopsThere) {
  scroll->movementType = MovementType::Clamped;
  // This puts the content at 0.98 * 900 = 882, just 18 units short of its end, and the drag asks
  // for 60.
  scroll->set_verticalNormalizedPosition(0.02f);
  RunFrames();
  Drag({80, 52}, {{80, 70}, {80, 100}, {80, 130}});
  Release({80, 130});
  RunFrames(30);
  EXPECT_EQ(Top(), 900);
  EXPECT_EQ(scroll->velocity(), Vector2::zero);
}

TEST_F(Scrolling, TheFingerThatBeganTheLatestDragMovesIt) {
  // Without inertia a release adds no glide, so the offsets below come from the fingers alone.
  scroll->inertia = false;
  Drag({40, 60}, {{40, 80}, {40, 90}});
  EXPECT_NEAR(Top(), 10, 1e-3);
  Press({100, 60}, 1);
  RunFrames();
  Move({100, 80}, 1), RunFrames();
  // Both fingers move in one frame, but just the second one counts: from 80, where its drag began,
  // to 100 adds 20 to the 10 of the first finger.
  Move({40, 140}), Move({100, 100}, 1), RunFrames();
  EXPECT_NEAR(Top(), 30, 1e-3);
  Release({40, 140}), RunFrames();
  // The first finger's release does not end the second one's drag, which adds another 10.
  Move({100, 110}, 1), RunFrames();
  EXPECT_NEAR(Top(), 40, 1e-3);
  Release({100, 110}, 1), RunFrames();
}

TEST_F(Scrolling, AnotherControlMayHandItsDragsOnToTheView) {
  // The box lies right of the view, which ends at 160, so the view gets these drags through the
  // three listeners and not from its own area.
  const Ref<EventTrigger> handle = AddBox({165, 50, 30, 100})->AddComponent<EventTrigger>();
  handle->AddListener(UiEvent::BeginDrag, {scroll.get(), &ScrollRect::OnBeginDrag});
  handle->AddListener(UiEvent::Drag, {scroll.get(), &ScrollRect::OnDrag});
  handle->AddListener(UiEvent::EndDrag, {scroll.get(), &ScrollRect::OnEndDrag});
  Drag({180, 60}, {{180, 80}, {180, 110}});
  EXPECT_NEAR(Top(), 30, 1e-3);
  Release({180, 110});
  RunFrames();
}

TEST_F(Scrolling, ACloneScrollsItsOwnContentWithItsOwnScrollbar) {
  const Ref<ScrollRect> copy = scroll->node().Clone(root)->GetComponent<ScrollRect>();
  // References inside the cloned tree must point to the copy's own nodes: child 0 is the viewport
  // and child 1 the scrollbar, whose handle sits two levels down.
  const Node& viewport = copy->node().GetChild(0);
  EXPECT_EQ(&copy->viewport()->node(), &viewport);
  EXPECT_EQ(&copy->content()->node(), &viewport.GetChild(0));
  EXPECT_EQ(&copy->verticalScrollbar()->node(), &copy->node().GetChild(1));
  EXPECT_EQ(copy->verticalScrollbar()->handle()->node().parent()->parent().get(), &copy->node().GetChild(1));
  copy->verticalScrollbar()->set_value(0);
  RunFrames();
  EXPECT_EQ(copy->content()->anchoredPosition().y, 900);
  EXPECT_EQ(Top(), 0);
  EXPECT_EQ(bar->value(), 1);
}

struct Pull {
  MovementType movement;
  // The content's offset, negative when it is pulled below its resting place at the top.
  float whileHeld;
  float afterASecond;
};

struct PullingPastTheTop : Scrolling, testing::WithParamInterface<Pull> {};

TEST_P(PullingPastTheTop, GivesWayAsItsMovementSays) {
  scroll->movementType = GetParam().movement;
  // With no inertia, whatever moves the content after the release is its movement type pulling it
  // back.
  scroll->inertia = false;
  // 50 units down from the top.
  Drag({80, 120}, {{80, 105}, {80, 55}});
  EXPECT_NEAR(Top(), GetParam().whileHeld, 0.01);
  Release({80, 55});
  RunSeconds(1);
  EXPECT_NEAR(Top(), GetParam().afterASecond, 0.5);
}

// Unrestricted follows the finger in full and stays there. Elastic gives way by less than the 50
// units and springs back to 0. Clamped does not leave the edge at all.
INSTANTIATE_TEST_SUITE_P(Movements, PullingPastTheTop,
                         testing::Values(Pull{MovementType::Unrestricted, -50, -50},
                                         Pull{MovementType::Elastic, -21.57f, 0}, Pull{MovementType::Clamped, 0, 0}));

TEST_F(Scrolling, ItTellsOfEveryMoveOnceAFrameWhoeverMadeIt) {
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], Vector2(0, 1));
  EXPECT_EQ(bar->size(), 0.1f);
  EXPECT_EQ(bar->value(), 1);

  scroll->set_verticalNormalizedPosition(0.25f);
  // The offset stays at 0.75 * 900 = 675 while the range grows from 900 to 1800, so the position
  // reads 1 - 675 / 1800 = 1125 / 1800. Two changes before one frame make one report.
  scroll->content()->set_sizeDelta({120, 1900});
  EXPECT_EQ(changes.size(), 1u);
  RunFrames();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1125 / 1800.f, 1e-5);
  EXPECT_NEAR(bar->value(), scroll->verticalNormalizedPosition(), 1e-6);
  EXPECT_EQ(bar->size(), 100 / 1900.f);
  RunFrames(3);
  EXPECT_EQ(changes.size(), 2u);

  // Dragging the scrollbar scrolls, and the wheel does too: a notch toward the user shows what is below.
  bar->set_value(0.5f);
  // Half of the 1800 units, and read before a frame has run; the report comes with the next one.
  EXPECT_EQ(Top(), 900);
  MoveMouse({80, 100});
  RunFrames();
  Wheel(-2);
  RunFrames();
  // Two notches toward the user add 40 units.
  EXPECT_EQ(Top(), 940);
  EXPECT_EQ(changes.size(), 4u);

  // Shrunk until it fits, it goes back to rest at the top, and reads as there.
  scroll->content()->set_sizeDelta({120, 60});
  // The position reads as the top at once, though the content still has to travel back from 940
  // during the second that follows.
  EXPECT_EQ(scroll->normalizedPosition(), Vector2(0, 1));
  RunSeconds(1);
  EXPECT_NEAR(Top(), 0, 0.5);
  EXPECT_NEAR(bar->size(), 1, 1e-3);
}

TEST_F(Scrolling, AnExpandingScrollbarShowsOnlyWhenNeededAndTheViewportTakesTheRest) {
  scroll->verticalScrollbarVisibility = ScrollbarVisibility::AutoHideAndExpandViewport;
  scroll->verticalScrollbarSpacing = 5;
  RunFrames();
  // The bar takes 20 and the spacing 5 of the 140 units.
  EXPECT_EQ(scroll->viewport()->rect().size(), Vector2(115, 100));
  EXPECT_TRUE(bar->node().activeSelf());
  scroll->content()->set_sizeDelta({120, 80});
  RunFrames();
  // 80 units fit into the 100 of the view, so the bar goes and gives back its spacing too.
  EXPECT_EQ(scroll->viewport()->rect().size(), Vector2(140, 100));
  EXPECT_FALSE(bar->node().activeSelf());
  scroll->verticalScrollbarVisibility = ScrollbarVisibility::AutoHide;
  scroll->content()->set_sizeDelta({120, 300});
  RunFrames();
  EXPECT_TRUE(bar->node().activeSelf());

  // Both ways: each bar leaves the corner to the other, and the viewport the rest.
  const Ref<Scrollbar> across = AddBox({0, 0, 140, 20}, &scroll->node())->AddComponent<Scrollbar>();
  across->set_handle(&RectTransform::Of(*AddBox({0, 0, 0, 0}, AddBox({0, 0, 140, 20}, &across->node()))));
  scroll->horizontal = true;
  scroll->set_horizontalScrollbar(across);
  scroll->horizontalScrollbarVisibility = scroll->verticalScrollbarVisibility =
      ScrollbarVisibility::AutoHideAndExpandViewport;
  scroll->verticalScrollbarSpacing = 0;
  scroll->content()->set_sizeDelta({1000, 1000});
  RunFrames();
  // Each bar is 20 thick, which leaves 140 - 20 by 100 - 20. The viewport starts 20 up, above the
  // horizontal bar, and each bar is as long as the viewport's side.
  EXPECT_EQ(scroll->viewport()->rect().size(), Vector2(120, 80));
  EXPECT_EQ(scroll->viewport()->offsetMin(), Vector2(0, 20));
  EXPECT_EQ(across->rectTransform().rect().size(), Vector2(120, 20));
  EXPECT_EQ(bar->rectTransform().rect().size(), Vector2(20, 80));
  // The share of the content in view: 120 of 1000.
  EXPECT_NEAR(across->size(), 0.12f, 1e-6);
}

}  // namespace
}  // namespace Engine
