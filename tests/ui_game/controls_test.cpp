/*
 * Tests the game's own controls on a real canvas, drawn off screen: taps go through hit testing
 * and the drawn pixels are read back. One test covers the mask with a hole over its target, the
 * other the helpers that make nodes, find what was clicked and send pointer events.
 */
#include "core/utility/game_tools.h"
#include "engine/controls/events/selectable.h"
#include "support/test_canvas.h"
#include "support/test_stage.h"
#include "ui/game/hollow_out_mask.h"

using namespace Engine;
using tarvek::GameTools;

namespace {

struct GameControls : testing::Test, TestCanvas {
  GameControls() : TestCanvas(Options::Display::Offscreen, 640, 400) {}
  // An error logged anywhere during a test fails it here.
  ~GameControls() override { EXPECT_EQ(log.Errors(), ""); }
};

TEST_F(GameControls, TheHollowMaskLetsOnlyItsTargetBeClicked) {
  int clicks = 0;
  const Ref<Node> other = AddBox({0, 0, 640, 400}, nullptr, Color::blue), target = AddBox({}, nullptr, Color::green);
  RectTransform::Of(*target).Place({0.5f, 0.5f}, {-120, 0}, {200, 200});
  // This box fills the canvas behind the mask, so a tap that leaks through outside the target
  // fails the test.
  other->AddComponent<Button>()->onClick().AddListener([] { FAIL(); });
  GameTools::AddTriggersListener(*target, UiEvent::PointerClick, [&](const Ref<PointerEventData>&) { ++clicks; });
  const auto mask = Add<HollowOutMask>({}, nullptr, Color::red);
  mask->rectTransform().Stretch();
  Tap({200, 200});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(LooksLike(Pixel(200, 200), Color::red));

  mask->SetTarget(&RectTransform::Of(*target));
  // The target's centre is at x 320 - 120 = 200 and it is 200 wide, so its left edge is at 100:
  // 101 is inside, 99 is not.
  Tap({101, 200}), Tap({99, 200});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(LooksLike(Pixel(100, 200), Color::green));
  EXPECT_TRUE(LooksLike(Pixel(99, 200), Color::red));

  mask->type = 1;
  RectTransform::Of(*target).set_anchoredPosition({0, 50});
  RunFrames(2);
  // Read after two frames, once the moved target has settled; from here neither the tap nor the
  // drawing may rebuild a mesh.
  const int64_t rebuilds = Canvas::meshRebuilds();
  Tap({225, 155});
  Shoot("hollow");
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(Canvas::meshRebuilds(), rebuilds);
  // The target reaches x 420, but with type 1 the drawn hole ends between 375 and 385. The tap at
  // 225, just inside the target's left edge, still went through.
  EXPECT_TRUE(LooksLike(Pixel(375, 250), Color::green));
  EXPECT_TRUE(LooksLike(Pixel(385, 250), Color::red));

  // Even the extreme values must leave a hole in the middle and cover the rest.
  for (const uint32_t smooth : {0u, UINT32_MAX}) {
    mask->Smooth = smooth;
    mask->SetVerticesDirty();
    RunFrames();
    EXPECT_TRUE(LooksLike(Pixel(320, 250), Color::green));
    EXPECT_TRUE(LooksLike(Pixel(600, 252), Color::red));
  }
}

TEST_F(GameControls, TheToolsMakeHitAndPoke) {
  Node& node = GameTools::GetNewRectTransform(nullptr, "made", {10, 10, 0}, {20, 20}, {}, {}, {}, Vector3::one).node();
  node.AddComponent<Image>()->set_sprite(GameTools::GetResourcesImage("UI/Rounded"));
  EXPECT_TRUE(node.GetComponent<Image>()->sprite());
  EXPECT_FALSE(GameTools::GetResourcesImage("UI/None"));
  EXPECT_EQ(GameTools::GetClickUIBtnObject({29, 29}), &node);
  Tap({15, 15});
  // The names are exceptions: a tap on "made" counts unless that name is in the list.
  EXPECT_TRUE(GameTools::IsClickUIBtn({"other", "Canvas"}));
  EXPECT_FALSE(GameTools::IsClickUIBtn({"made"}));

  int downs = 0;
  for (int i = 0; i < 2; ++i)
    GameTools::AddTriggersListener(node, UiEvent::PointerDown, [&](const Ref<PointerEventData>&) { ++downs; });
  GameTools::AutoSendUIMessage(&node, tarvek::UIEventType::PointDown);
  GameTools::AutoSendUIMessage(&node, tarvek::UIEventType::PointUp);
  GameTools::RemoveTriggersListener(node, UiEvent::PointerDown);
  GameTools::AutoSendUIMessage(&node, tarvek::UIEventType::PointDown);
  // One press reaches both listeners, and a single removal takes both away, so the last press adds
  // nothing.
  EXPECT_EQ(downs, 2);
}

}  // namespace
