/*
 * Plays the tweens of a card built by a Lua file and checks them at chosen frames: first a slide,
 * then a fade, then a bounce. The tests also check that the tween manager ends up empty with its
 * timer stopped. Frame counts add up within a test, so a change to one moves the later checks.
 */
#include <gtest/gtest.h>

#include "engine/controls/canvas/canvas_group.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/scene/node.h"
#include "support/test_client.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/tween/tween_mgr.h"

using namespace Engine;

namespace {

// The client is a base here, so tests call Lua and RunFrames directly, and it outlives the
// destructor's body, which reads the log.
struct TweensFromLua : testing::Test, TestClient {
  TweensFromLua() { SetGlobal("card", Lua(ReadWholeFile("tests/client/ui/card.lua"))); }
  ~TweensFromLua() override { EXPECT_EQ(log.Errors(), ""); }

  Ref<Node> card() { return Lua("return card.node").AsObject<Node>(); }
  std::string ended() { return Lua("return table.concat(card.ended, ' ')").As<std::string>(); }
};

TEST_F(TweensFromLua, ACardSlidesFadesAndBouncesInTurn) {
  RunFrames(4);
  // The slide takes eight frames. After four the ease-out has covered 1 - 0.5 * 0.5 = 0.75 of the
  // way from -200 to 0, which is -50.
  const float slid = RectTransform::Of(*card()).anchoredPosition().x;
  EXPECT_FLOAT_EQ(slid, -200.f + 200.f * 0.75f) << "half way through an ease-out, three quarters of the way";
  RunFrames(4);
  EXPECT_EQ(RectTransform::Of(*card()).anchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(ended(), "slide");
  RunFrames(8);
  EXPECT_FLOAT_EQ(card()->GetComponent<CanvasGroup>()->alpha(), 0.25f);
  RunFrames(3);
  // Sixteen frames went to the slide and the fade, so this is the third of the bounce's eight.
  EXPECT_FLOAT_EQ(card()->localScale().x, Lua("return card.bounceAt(3 / 8)").As<float>());
  RunFrames(6);
  EXPECT_EQ(card()->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(ended(), "slide fade bounce");
  EXPECT_EQ(IU::tweenMgr->updateCount(), 0);
  EXPECT_FALSE(IU::tweenMgr->isTimerRunning());
}

// Ten frames are the slide's eight and two of the fade, so the node goes while one tween runs and
// another still waits.
TEST_F(TweensFromLua, ClosingTheCardMidTweenIsHarmless) {
  RunFrames(10);
  Lua("card.close()");
  RunFrames(30);
  EXPECT_FALSE(card());
  EXPECT_EQ(ended(), "slide fade bounce") << "the tweens run out on nothing";
  EXPECT_EQ(IU::tweenMgr->updateCount(), 0);
}

// With no duration, Start has written the value by the time the script reads the layer; no frame
// is needed.
TEST_F(TweensFromLua, AScriptTweensAPropertyByItsNameToTheValueItGives) {
  const Any layer = Lua(R"(
    local T = UI.UICtrl.Tween
    local node, mgr = Engine.Node("Named"), IU.tweenMgr
    local pro = T.TwProDataCtrl.CreateTweenProData()
    pro:Init(node, "layer", 3.5)
    local target = mgr:CreateTwObjData(T.TweenObjData, node, T.EEaseType.linear, nil)
    target:AddTweenProData(pro)
    mgr:CreateTween(0, 0, nil, nil):AddObjData(target):Start()
    return node.layer
  )");
  EXPECT_EQ(layer.As<int64_t>(), 4) << "rounded half to even";
}

TEST_F(TweensFromLua, TheNextTweenRestartsATimerThatWasClearedFromOutside) {
  RunFrames(4);
  const Ref<UI::UICtrl::Tween::TweenMgr> tweens = IU::tweenMgr;
  // The timer is found by the pair of object and method, so a callback built here matches the one
  // that the manager registered.
  IU::gUpdateMgr->ClearLateTimerFunc({tweens.get(), &UI::UICtrl::Tween::TweenMgr::OnTimerUpdate});
  RunFrames(2);
  EXPECT_FALSE(tweens->isTimerRunning());
  // This tween has no targets and no duration; it serves just to start the timer again.
  Lua("IU.tweenMgr:CreateTween(0, 0):Start()");
  RunFrames(30);
  EXPECT_EQ(ended(), "slide fade bounce") << "the card's tweens play on once the timer is back";
  EXPECT_EQ(tweens->updateCount(), 0);
  EXPECT_FALSE(tweens->isTimerRunning());
}

}  // namespace
