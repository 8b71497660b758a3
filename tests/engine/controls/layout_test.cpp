/*
 * Checks where rectangles end up from their anchors, pivots and offsets, and how canvas units map
 * to the screen. Most tests set values and read the results straight back, so a getter may not
 * wait for a frame; the one that turns the camera runs frames first.
 */
#include <gtest/gtest.h>

#include "engine/controls/layout/rect_utility.h"
#include "support/test_canvas.h"

namespace Engine {
namespace {

struct Layout : testing::Test, TestCanvas {
  Layout() : TestCanvas(Options::Display::None, 2400, 1080) {}
};

// The parent is sized last, yet the child reads right. Its width is 400 - 20 = 380, and its
// position is the parent's top left corner (-200, 100) plus (5, 7).
TEST_F(Layout, EveryReadIsCurrentOnNodesThatWereNeverActive) {
  const auto outer = New<Node>(Node::Detached{}, "outer");
  RectTransform& parent = RectTransform::Of(*outer);
  RectTransform& rect = RectTransform::Of(*New<Node>("inner", *outer));
  rect.set_anchoredPosition({5, 7});
  rect.set_sizeDelta({-20, 10});
  rect.set_anchorMin({0, 1});
  rect.set_anchorMax({1, 1});
  rect.set_pivot({0, 1});
  parent.set_sizeDelta({400, 200});
  EXPECT_EQ(rect.rect(), Rect(0, -10, 380, 10));
  EXPECT_EQ(rect.node().localPosition(), Vector3(-195, 107, 0));

  // Moving one offset keeps the other: the width becomes 400 - 10 - 15 = 375.
  rect.set_offsetMin({10, -30});
  EXPECT_EQ(rect.offsetMax(), Vector2(-15, 7));
  EXPECT_EQ(rect.rect().size(), Vector2(375, 37));
  rect.node().set_localPosition({0, 0, 3});
  EXPECT_EQ(rect.anchoredPosition3D(), Vector3(200, -100, 3));
  parent.set_sizeDelta({10, 0});
  EXPECT_EQ(rect.node().localPosition(), Vector3(195, -100, 3));
  // A size may go negative: 10 - 25 = -15.
  EXPECT_EQ(rect.rect().width, -15);
}

TEST_F(Layout, ANewParentKeepsTheAnchoredPositionOrElseTheWorldPose) {
  const Ref<Node> box = AddBox({10, 20, 30, 40}), other = AddBox({500, 0, 100, 100});
  box->SetActive(false);
  const Ref<Node> copy = box->Clone(other);
  EXPECT_EQ(RectTransform::Of(*copy).anchoredPosition(), Vector2(10, 20));
  EXPECT_EQ(copy->localPosition(), Vector3(10, 20, 0));
  box->SetParent(other);
  // The box stays in place on screen, so 10 becomes 10 - 500.
  EXPECT_NEAR(RectTransform::Of(*box).anchoredPosition().x, -490, 0.01);
}

TEST_F(Layout, TheRootIsDrivenByTheScreenAndTheScaler) {
  RectTransform& rect = RectTransform::Of(*AddBox({}));
  rect.Stretch(10);
  root->AddComponent<CanvasScaler>()->set_matchWidthOrHeight(1);
  // The canvas drives its root's size, so this write must not last.
  canvas->rectTransform().set_sizeDelta({0, 0});
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.44f);
  EXPECT_NEAR(rect.rect().width, 2400 / 1.44 - 20, 0.01);

  for (const bool orthographic : {true, false}) {
    camera->set_orthographic(orthographic);
    camera->node().set_eulerAngles({20, 30, 0});
    RunFrames();
    EXPECT_NEAR(RectTransformUtility::WorldToScreenPoint(camera, rect.GetWorldCorners()[2]).y, 1080 - 14.4, 0.1);
    Vector2 local;
    // 144 pixels right of the centre at 1200 are 144 / 1.44 = 100 units. The margin of 10 units is
    // 14.4 pixels, so 15 is inside and 14 outside.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {1344, 540}, camera, local));
    EXPECT_NEAR(local.x, 100, 0.1);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {15, 15}, camera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {14, 15}, camera));
  }
}

TEST_F(Layout, RelativeBoundsCoverTheChildren) {
  const Ref<Node> outer = AddBox({0, 0, 10, 10}), inner = AddBox({20, 0, 10, 10}, outer);
  AddBox({5, 5, 10, 10}, inner);
  // The grandchild reaches furthest: 20 + 5 + 10 = 35 and 5 + 10 = 15.
  EXPECT_LT(Vector3::Distance(RectTransformUtility::CalculateRelativeBounds(*outer, *inner).max(), {35, 15}), 0.01);
}

}  // namespace
}  // namespace Engine
