/*
 * Drives the message box and the guide mask as a player would, by tapping screen positions on an
 * offscreen canvas, then checks the callbacks, the node tree and the pixels drawn. Positions come
 * from the nodes through the UI camera, so a frame has to run after a change before they are used.
 */
#include <string>

#include "engine/controls/events/selectable.h"
#include "engine/controls/text/label.h"
#include "support/test_stage.h"
#include "ui/game/hollow_out_mask.h"
#include "ui/game/simple_mes_box.h"
#include "ui_game/game_canvas.h"

namespace {

using namespace Engine;

struct Guide : testing::Test, GameCanvas {
  /// The open message boxes, oldest first.
  static std::vector<Ref<Node>> Boxes() {
    std::vector<Ref<Node>> boxes;
    for (const Ref<Node>& child : GIU::screenMgr->GetuiRootNode()->children())
      if (child->name() == "SimpleMesBox") boxes.push_back(child);
    return boxes;
  }
  void Press(const Ref<Node>& box, std::string_view button) { Tap(At(*SimpleMesBox::FindTransform(box, button))); }
};

TEST_F(Guide, ABoxOnTheRootCanvasClosesBeforeItsActionRunsAndLeavesOtherBoxes) {
  std::string pressed;
  // No strong reference is kept here, so an open box has to stay alive by itself; the last check
  // of the test shows that it is gone once closed.
  const Weak<SimpleMesBox> lower =
      &New<SimpleMesBox>()->SetTipsText("下面的").CancleCallBack([&] { pressed += "lower "; }).Show();
  const auto upper = New<SimpleMesBox>();
  upper->SetTipsText("连接网络超时！！！").SetOkBtnText("重试").SetCancleBtnText("退出");
  // Records the state at the moment the action runs. "closed" needs the last box to be inactive:
  // the upper box is already switched off but still under the root. Had it left the tree, the
  // lower box would be last and, still open, would give "open".
  upper->OkCallBack([&] { pressed += Boxes().back()->activeSelf() ? "open " : "closed "; }).Show();
  RunFrames();
  Shoot("message-box");
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(SimpleMesBox::FindTransform(Boxes().back(), "TipsText")->GetComponent<Label>()->text(),
            "连接网络超时！！！");
  EXPECT_EQ(SimpleMesBox::FindTransform(Boxes().back(), "Btn02")->FindInTree("Text")->GetComponent<Label>()->text(),
            "退出");

  Press(Boxes().back(), "Btn01");
  EXPECT_EQ(Boxes().size(), 1u);
  upper->SetTipsText("late").SetOkBtnText("late").Show().Hide();  // nothing, once closed
  Press(Boxes().back(), "Btn02");
  EXPECT_EQ(pressed, "closed lower ");
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(lower);
}

TEST_F(Guide, TheMaskFollowsAMovingButtonAndOnlyThatButtonCanBeClicked) {
  const Color kShade(0.3f, 0.f, 0.3f, 1.f), kButton = Color::green;
  int target = 0, other = 0;
  const Ref<Node> panel = Box(*PanelLayer(), {0, 0}, {1000, 600}, Color(0.25f, 0.25f, 0.3f, 1.f));
  const Ref<Node> start = Box(*panel, {-300, 0}, {160, 80}, kButton), quit = Box(*panel, {300, 0}, {160, 80}, kButton);
  start->AddComponent<Button>()->onClick().AddListener([&] { ++target; });
  quit->AddComponent<Button>()->onClick().AddListener([&] { ++other; });
  const auto maskNode = New<Node>("Mask", *InfoLayer());
  maskNode->set_layer(InfoLayer()->layer());
  const auto mask = maskNode->AddComponent<HollowOutMask>();
  mask->set_color(kShade);
  mask->rectTransform().Stretch();
  mask->SetTarget(&RectTransform::Of(*start));
  RunFrames(2);

  // The button slides along; each frame the hole goes with it.
  for (const float x : {-300.f, 0.f, 200.f}) {
    RectTransform::Of(*start).set_anchoredPosition({x, 100.f});
    RunFrames();
    const Vector2 at = At(*start);
    Shoot("guide-mask-" + std::to_string(static_cast<int>(x)));
    EXPECT_TRUE(LooksLike(Pixel(at), kButton)) << x;
    // The button is 80 high, so its edge is 40 from the centre and this point lies 5 outside the
    // hole. The shade is opaque, so its own colour is expected, unmixed with the panel's.
    EXPECT_TRUE(LooksLike(Pixel(at + Vector2(0, 45)), kShade)) << x;
    EXPECT_TRUE(LooksLike(Pixel(At(*quit)), kShade)) << x;
    // With half sizes of 80 and 40, this point is 5 inside the corner on both axes: the hole must
    // let clicks through right to the button's edges. The next two taps land on the shade.
    Tap(at + Vector2(75, 35));
    Tap(at + Vector2(0, 45));
    Tap(At(*quit));
  }
  // One tap inside the hole at each of the three positions; the taps on the shade reach neither
  // button.
  EXPECT_EQ(target, 3);
  EXPECT_EQ(other, 0);
}

}  // namespace
