/*
 * Checks that a hit test sees the canvas as it is at that moment, not as it was at the last frame.
 * The first part is a table of changes: a point is tested once, the change is made, and the same
 * point is tested again with no frame in between. The second part compares the event system with
 * the exact test of a ray against a rectangle, for a rotated box over a grid of points and along
 * its edges, with and without a camera.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "engine/controls/canvas/canvas_group.h"
#include "engine/controls/graphics/mask.h"
#include "engine/controls/internal/screen_ray.h"
#include "engine/controls/layout/rect_utility.h"
#include "support/test_canvas.h"

namespace Engine {
namespace {

/// A canvas that pointers have already been over, so that each change below lands on what the last test kept.
///
///   back    0..100, the canvas's first child
///     front   20..60
///       overhang   50..90, reaching out of front
///   lower   (no graphic)
///     under   120..160
///   upper   (no graphic), drawn over lower
///     over    120..160, the same place as under
///
/// The boxes' bottom edges are at 0, and at 20 and 50 for front and overhang.
struct HitChanges : testing::Test, TestCanvas {
  HitChanges() : TestCanvas(Options::Display::None) {}

  // Null when nothing is hit, which compares equal to the fixture's empty reference.
  static Ref<Node> Top(const Vector2& at) { return EventSystem::Raycast(at).node; }
  /// One that sorts with the rest unless it overrides that.
  static Ref<Canvas> NestCanvas(Node& node, int sortingOrder = 0) {
    node.set_layer(Layers::UI);
    node.AddComponent<GraphicRaycaster>();
    const Ref<Canvas> canvas = node.AddComponent<Canvas>();
    // An order of 0 means no override here, so the canvas then keeps its place among its siblings.
    // The raycaster added above is what lets its graphics be hit.
    canvas->overrideSorting = sortingOrder != 0;
    canvas->sortingOrder = sortingOrder;
    return canvas;
  }
  // Holds no graphic and so can't be hit itself. Both groups have the same place and size, so a
  // box moved from one to the other keeps its position on the screen.
  Ref<Node> AddGroup(const std::string& name) {
    const Ref<Node> group = New<Node>(name, *root);
    RectTransform::Of(*group).Place(Vector2::zero, Vector2::zero, {200, 200});
    return group;
  }

  // The order of these members is the order in which the nodes are made: a parent has to come
  // before its children, and upper after lower for it to be drawn on top.
  const Ref<Node> back = AddBox({0, 0, 100, 100});
  const Ref<Node> front = AddBox({20, 20, 40, 40}, back);
  const Ref<Node> overhang = AddBox({30, 30, 40, 40}, front);
  const Ref<Node> lower = AddGroup("Lower");
  const Ref<Node> under = AddBox({120, 0, 40, 40}, lower);
  const Ref<Node> upper = AddGroup("Upper");
  const Ref<Node> over = AddBox({120, 0, 40, 40}, upper);
  /// Whatever a change brings.
  Ref<Node> added;
  // Stays empty and stands for a point where nothing is hit.
  const Ref<Node> nothing;
};

// One row of the table. The expected nodes are pointers to members because the table exists before
// any fixture does. They are looked up at the moment of the check, so a row can name a node that
// its own change creates.
struct Change {
  const char* name;
  /// Before the first test.
  std::function<void(HitChanges&)> prepare;
  // A point in screen pixels where the answer differs before and after the change.
  Vector2 at;
  const Ref<Node> HitChanges::*before;
  std::function<void(HitChanges&)> change;
  const Ref<Node> HitChanges::*after;
};

struct AChangeReachesTheNextHit : HitChanges, testing::WithParamInterface<Change> {};

TEST_P(AChangeReachesTheNextHit, WithoutAFrameBetween) {
  const Change& change = GetParam();
  if (change.prepare) change.prepare(*this);
  RunFrames(1);
  // More than a check of the start: this is the hit test that leaves behind whatever is kept for
  // the next one. Without it the change would meet nothing out of date.
  EXPECT_EQ(Top(change.at), this->*change.before);
  change.change(*this);
  // No frame may run before this line, or an update made once a frame would hide a change that
  // failed to reach the hit test.
  EXPECT_EQ(Top(change.at), this->*change.after);
}

void Nothing(HitChanges&) {}

// The points follow from the boxes' places. For a moved graphic, overhang goes from 50..90 to
// 10..50 and so covers 15, where back alone was. When back moves by -10, overhang begins at 40 and
// takes 45 from front. For the masks, 75 is inside overhang but outside front, which ends at 60,
// so a mask on front uncovers back.
const Change kChanges[] = {
    {"AGraphicIsAdded",
     Nothing,
     {30, 30},
     &HitChanges::front,
     [](HitChanges& t) {
       // Covers 25 to 35 on the screen, inside front.
       t.added = t.AddBox({5, 5, 10, 10}, t.front);
     },
     &HitChanges::added},
    {"AGraphicIsSwitchedOff",
     Nothing,
     {30, 30},
     &HitChanges::front,
     [](HitChanges& t) { t.front->GetComponent<Image>()->set_enabled(false); },
     &HitChanges::back},
    {"AGraphicIsSwitchedOn",
     [](HitChanges& t) { t.front->GetComponent<Image>()->set_enabled(false); },
     {30, 30},
     &HitChanges::back,
     [](HitChanges& t) { t.front->GetComponent<Image>()->set_enabled(true); },
     &HitChanges::front},
    {"ANodeIsSwitchedOff",
     Nothing,
     {30, 30},
     &HitChanges::front,
     [](HitChanges& t) { t.front->SetActive(false); },
     &HitChanges::back},
    {"ANodeIsDestroyed",
     Nothing,
     {30, 30},
     &HitChanges::front,
     [](HitChanges& t) { t.front->DestroyNow(); },
     &HitChanges::back},
    {"AGraphicIsNoTargetAnyMore",
     Nothing,
     {30, 30},
     &HitChanges::front,
     [](HitChanges& t) { t.front->GetComponent<Image>()->raycastTarget = false; },
     &HitChanges::back},
    {"AGraphicComesInFromOutsideTheCanvas",
     [](HitChanges& t) {
       // Made without a parent, so it's outside the canvas during the first test. The change
       // attaches it without keeping its world position, which puts it at 25 to 35 inside front.
       t.added = &New<Node>("Loose")->AddComponent<Image>()->node();
       RectTransform::Of(*t.added).Place(Vector2::zero, {5, 5}, {10, 10});
     },
     {30, 30},
     &HitChanges::front,
     [](HitChanges& t) { t.added->SetParent(t.front, false); },
     &HitChanges::added},
    {"AGraphicMovesToAnotherParent",
     Nothing,
     {130, 10},
     &HitChanges::over,
     [](HitChanges& t) {
       t.over->SetParent(t.lower);
       // First among its siblings, so it's drawn before under, which then covers it at the same
       // place.
       t.over->set_siblingIndex(0);
     },
     &HitChanges::under},
    {"PlainNodesChangeOrder",
     Nothing,
     {130, 10},
     &HitChanges::over,
     [](HitChanges& t) { t.lower->set_siblingIndex(t.root->childCount()); },
     &HitChanges::under},
    {"APlainNodeIsDestroyed",
     Nothing,
     {130, 10},
     &HitChanges::over,
     [](HitChanges& t) { t.upper->DestroyNow(); },
     &HitChanges::under},
    {"AGraphicMoves",
     Nothing,
     {15, 15},
     &HitChanges::back,
     [](HitChanges& t) { t.overhang->set_localPosition(t.overhang->localPosition() + Vector3(-40, -40)); },
     &HitChanges::overhang},
    {"ItsParentMoves",
     Nothing,
     {45, 45},
     &HitChanges::front,
     [](HitChanges& t) { t.back->set_localPosition(t.back->localPosition() + Vector3(-10, -10)); },
     &HitChanges::overhang},
    {"TheCanvasWidensInPlace",
     [](HitChanges& t) {
       // Gives the root a graphic as large as the canvas itself. With the camera narrowed to half
       // the width the canvas ends at 100, so 170 lies outside it.
       t.root->AddComponent<Image>();
       t.camera->set_rect({0, 0, 0.5f, 1});
     },
     {170, 100},
     &HitChanges::nothing,
     [](HitChanges& t) {
       t.camera->set_rect({0, 0, 1, 1});
       // Applies the new width at once; the test runs no frame that could do it.
       t.canvas->FitToScreen();
     },
     &HitChanges::root},
    {"AGraphicGrows",
     Nothing,
     {93, 93},
     &HitChanges::back,
     [](HitChanges& t) {
       // From 40 to 50 units wide and high, which is enough to reach 93.
       RectTransform::Of(*t.overhang).set_sizeDelta({50, 50});
     },
     &HitChanges::overhang},
    {"ARectMaskIsAdded",
     Nothing,
     {75, 75},
     &HitChanges::overhang,
     [](HitChanges& t) { t.front->AddComponent<RectMask>(); },
     &HitChanges::back},
    {"ARectMaskIsSwitchedOff",
     [](HitChanges& t) { t.front->AddComponent<RectMask>(); },
     {75, 75},
     &HitChanges::back,
     [](HitChanges& t) { t.front->GetComponent<RectMask>()->set_enabled(false); },
     &HitChanges::overhang},
    {"AMaskIsAdded",
     Nothing,
     {75, 75},
     &HitChanges::overhang,
     [](HitChanges& t) { t.front->AddComponent<Mask>(); },
     &HitChanges::back},
    {"AGroupLetsHitsThrough",
     Nothing,
     {30, 30},
     &HitChanges::front,
     [](HitChanges& t) { t.front->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
     &HitChanges::back},
    {"AGroupIsSwitchedOff",
     [](HitChanges& t) { t.front->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
     {30, 30},
     &HitChanges::back,
     [](HitChanges& t) { t.front->GetComponent<CanvasGroup>()->set_enabled(false); },
     &HitChanges::front},
    {"ANestedCanvasSortsAbove",
     Nothing,
     {130, 10},
     &HitChanges::over,
     [](HitChanges& t) { HitChanges::NestCanvas(*t.lower, 1); },
     &HitChanges::under},
    {"ANestedCanvasIsSwitchedOff",
     [](HitChanges& t) { HitChanges::NestCanvas(*t.upper); },
     {130, 10},
     &HitChanges::over,
     [](HitChanges& t) { t.upper->GetComponent<Canvas>()->set_enabled(false); },
     &HitChanges::under},
    {"ANestedCanvasChangesOrder",
     [](HitChanges& t) { HitChanges::NestCanvas(*t.lower, -1); },
     {130, 10},
     &HitChanges::over,
     [](HitChanges& t) { t.lower->GetComponent<Canvas>()->sortingOrder = 1; },
     &HitChanges::under},
};

// The names in the table become the names of the tests, so they must be unique and hold nothing
// but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Changes, AChangeReachesTheNextHit, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

/// The box that lets most rays pass a graphic by must never turn away one that the exact test lets through, at the
/// edges least of all, whatever the camera and however the graphic is turned.
struct ATurnedGraphic : testing::Test, TestCanvas, testing::WithParamInterface<std::tuple<bool, bool>> {
  ATurnedGraphic() : TestCanvas(Options::Display::None) {
    const auto [isOverlay, isTilted] = GetParam();
    // With no camera the canvas lies directly over the screen, and rays are made from the point
    // alone.
    if (isOverlay) canvas->set_worldCamera(nullptr);
    camera->set_orthographic(false);
    // Either turned out of the canvas's plane about all three axes, or turned within it by 20
    // degrees. In both cases the upright box around the graphic is larger than the graphic itself.
    box->set_localRotation(isTilted ? Quaternion::Euler(50, 30, 20) : Quaternion::Euler(0, 0, 20));
    // Lets the canvas settle to the changed camera before rays are cast.
    RunFrames(1);
  }

  const Ref<Node> box = AddBox({50, 70, 100, 60});
};

TEST_P(ATurnedGraphic, IsHitWhereverTheExactTestHitsIt) {
  const Ref<Camera> eye = canvas->worldCamera();
  const RectTransform& rect = RectTransform::Of(*box);
  std::vector<Vector2> points;
  // 51 by 51 points, 4 pixels apart, over the whole screen of 200 by 200.
  for (int x = 0; x <= 200; x += 4) {
    for (int y = 0; y <= 200; y += 4) points.emplace_back(x, y);
  }
  // On the edges and the corners, and just inside them.
  const Rect area = rect.rect();
  for (const float u : {0.f, 0.001f, 0.5f, 0.999f, 1.f}) {
    for (const float v : {0.f, 0.001f, 0.5f, 0.999f, 1.f}) {
      const Vector3 onRect(area.xMin() + u * area.width, area.yMin() + v * area.height);
      // Places the point by its share of the width and height in the box's own space, then follows
      // it through rotation and camera to the screen. Rounding may put an edge point on either
      // side, so the exact test below decides and not its position.
      points.push_back(RectTransformUtility::WorldToScreenPoint(eye, box->TransformPoint(onRect)));
    }
  }

  int hits = 0;
  for (const Vector2& point : points) {
    // The exact test is the measure. There is one graphic on the canvas, so the event system must
    // return that box or nothing.
    const bool isHit = RayHitsRect(ScreenRay(eye.get(), point), rect);
    hits += isHit;
    ASSERT_EQ(EventSystem::Raycast(point).node, isHit ? box : nullptr) << point.x << ", " << point.y;
  }
  // Keeps the loop from passing without meaning: there must be plenty of hits, and with 2601
  // points in the grid and 25 on the box, fewer than 1313 of them.
  EXPECT_GT(hits, 100);
  EXPECT_LT(hits, static_cast<int>(points.size()) / 2);
}

INSTANTIATE_TEST_SUITE_P(Cameras, ATurnedGraphic, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                           // The first value tells whether there is no camera, the second whether
                           // the box is tilted; the four combinations give four distinct names.
                           return std::string(std::get<0>(info.param) ? "OverTheScreen" : "OfAPerspectiveCamera") +
                                  (std::get<1>(info.param) ? "Tilted" : "InItsPlane");
                         });

}  // namespace
}  // namespace Engine
