/*
 * Drives tweens through the UI's own managers. A tween holds target data, each target holds
 * property data, and once started the tween is stepped from the timer manager's late pass, which
 * Frame runs after one engine frame. Durations are given in multiples of kStep, the length of a
 * frame, so the expected values can be worked out by hand. Tweens, targets and lines are pooled,
 * and tests hold a Lease beside the Ref to see when an object has gone back to its pool.
 */
#include <gtest/gtest.h>

#include "engine/controls/canvas/canvas_group.h"
#include "engine/controls/layout/rect_transform.h"
#include "engine/scene/node.h"
#include "support/test_engine.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/tween/tw_pro_data_ctrl.h"
#include "ui/framework/tween/tween_mgr.h"
#include "ui/widgets/core/m_ui_base.h"

namespace {

using namespace UI::UICtrl::Tween;
using EEaseType = UI::UICtrl::Tween::EEaseType;
using Engine::Node;
using Engine::RectTransform;
using Engine::Vector2;

/// Records what the tween callbacks see, in order.
struct Recorder : Object {
  // The progress goes into the text, so one comparison checks both the order of the calls and how
  // far the tween was: a finished step reads "update 1".
  void OnUpdate(const Ref<TweenLite>& tween, const Any&) { calls.push_back(fmt::format("update {}", tween->pct)); }
  void OnLoopEnd(const Ref<TweenLite>&, const Any&) { calls.push_back("loop"); }
  // The parameter is the tween's attachParamOnEnd. Left unset it adds nothing, so the entry is
  // then "end " with its trailing space.
  void OnEnd(const Ref<TweenLite>&, const Any& parameter) { calls.push_back("end " + parameter.ToString()); }
  TweenCallBack Update() { return {this, &Recorder::OnUpdate}; }
  TweenCallBack LoopEnd() { return {this, &Recorder::OnLoopEnd}; }
  TweenCallBack End() { return {this, &Recorder::OnEnd}; }

  std::vector<std::string> calls;
};

class UiTweens : public testing::Test, public TestEngine {
 protected:
  UiTweens() {
    // Each test gets a timer manager of its own, started here because a stopped one would not step
    // the tweens.
    IU::gUpdateMgr = New<UI::UIGUpdate::GUpdateMgr>();
    IU::gUpdateMgr->StartUpdate();
    IU::InstMgrs();
    RectTransform::Of(*node);
  }
  ~UiTweens() override {
    // The managers outlive the test; one that still ran a tween would keep the timer of this test's timer manager.
    mgr().DisposeAll();
    // Checked after each test of the fixture, so a test that provokes an error has to count it and
    // then call log.Clear() itself.
    EXPECT_EQ(log.Errors(), "");
  }

  /// A frame of game time, then the UI's late pass, which steps the tweens.
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      RunFrames();
      IU::gUpdateMgr->LateUpdate();
    }
  }

  /// A tween that moves the node's anchored x from 0 to 100.
  Ref<TweenLite> SlideX(float seconds, EEaseType ease = EEaseType::linear) {
    const Ref<TweenLite> tween = mgr().CreateTween(seconds, 0.f);
    const Ref<FloatTwProData> pro = TwProDataCtrl::CreateAnchoredPositionXTwData();
    pro->Init(node, "x", 100.f);
    // Fixes the start at 0 wherever the node stands. Without this call the start value is read
    // from the node when the tween starts.
    pro->SetOriginalValue(0.f);
    const Ref<TweenObjData> target = mgr().CreateTwObjData<TweenObjData>(node, ease);
    target->AddTweenProData(pro);
    tween->AddObjData(target);
    return tween;
  }

  float x() const { return RectTransform::Of(*node).anchoredPosition().x; }
  static TweenMgr& mgr() { return *IU::tweenMgr; }

  const Ref<Node> node = New<Node>("Panel");
  const Ref<Recorder> recorder = New<Recorder>();
};

TEST_F(UiTweens, AZeroTimeTweenEndsOnStartWithItsCallbacksInOrderAndLeavesAtTheNextClearing) {
  const Ref<TweenLite> tween = SlideX(0.f);
  tween->funcOnUpdate = recorder->Update();
  tween->funcOnLoopEnd = recorder->LoopEnd();
  tween->funcOnEnd = recorder->End();
  tween->attachParamOnEnd = "p";
  // With no duration to wait for, Start makes the whole step itself: x is at 100 and the three
  // callbacks have run before it returns.
  tween->Start();
  EXPECT_EQ(x(), 100.f);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"update 1", "loop", "end p"}));
  EXPECT_TRUE(tween->isDisposed());
  // Disposed, yet still counted. The manager drops the tween in its next late pass, and with
  // nothing left to step it stops its timer as well.
  EXPECT_EQ(mgr().updateCount(), 1);
  Frame();
  EXPECT_EQ(mgr().updateCount(), 0);
  EXPECT_FALSE(mgr().isTimerRunning());
}

TEST_F(UiTweens, ATweenDisposedByItsOwnCallbackHearsNothingMore) {
  const Ref<TweenLite> tween = SlideX(0.f);
  // The update callback is the first of the three, so disposing here must hold back the loop and
  // end calls that the same step would go on to make.
  tween->funcOnUpdate = [](const Ref<TweenLite>& self, const Any&) { self->Dispose(); };
  tween->funcOnLoopEnd = recorder->LoopEnd();
  tween->funcOnEnd = recorder->End();
  tween->Start();
  EXPECT_EQ(recorder->calls, std::vector<std::string>{});
  Frame();
  EXPECT_EQ(mgr().updateCount(), 0);
}

TEST_F(UiTweens, LoopsPlayBackOrJumpBackAndAnEndlessOneNeverEnds) {
  for (const bool revert : {true, false}) {
    const Ref<TweenLite> tween = SlideX(4 * kStep);
    const Lease<TweenLite> use = tween;
    tween->loopNum = 3;
    tween->revertOnLoopEnd = revert;
    tween->Start();
    std::vector<float> seen;
    for (int i = 0; i < 12; ++i) {
      Frame();
      seen.push_back(x());
    }
    // Four frames a loop over 0 to 100 make 25 a frame. With revertOnLoopEnd the second loop runs
    // from 100 back to 0 and the third forward again; without it each loop begins anew at 0, so
    // the first value seen in it is 25.
    const std::vector<float> expected = revert ? std::vector<float>{25, 50, 75, 100, 75, 50, 25, 0, 25, 50, 75, 100}
                                               : std::vector<float>{25, 50, 75, 100, 25, 50, 75, 100, 25, 50, 75, 100};
    EXPECT_EQ(seen, expected) << revert;
    EXPECT_FALSE(use) << "ended, and back in the pool";
  }
  const Ref<TweenLite> endless = SlideX(2 * kStep);
  // Zero sets no limit to the loops. At two frames a loop, the 20 frames below give 10 loop ends.
  endless->loopNum = 0;
  endless->funcOnLoopEnd = recorder->LoopEnd();
  endless->funcOnEnd = recorder->End();
  endless->Start();
  Frame(20);
  EXPECT_EQ(std::ranges::count(recorder->calls, "loop"), 10);
  EXPECT_FALSE(endless->isDisposed());
  endless->Dispose();
  Frame();
  EXPECT_EQ(std::ranges::count(recorder->calls, "loop"), 10) << "no callback after disposal";
  EXPECT_EQ(mgr().updateCount(), 0);
}

TEST_F(UiTweens, EachLoopWaitsItsDelayAndNothingIsReadBeforeTheFirst) {
  // The second argument is the delay. Each of the two loops takes four frames, two waiting and two
  // moving, so the eight frames run below cover both.
  const Ref<TweenLite> tween = mgr().CreateTween(2 * kStep, 2 * kStep);
  tween->loopNum = 2;
  tween->revertOnLoopEnd = false;
  int reads = 0;
  std::vector<float> written;
  const Ref<FloatTwProData> pro =
      TwProDataCtrl::CreateFloatTwData([&reads](const Ref<FloatTwProData>&) { return static_cast<float>(++reads * 0); },
                                       [&written](const Ref<FloatTwProData>& data) { written.push_back(data->cv); });
  pro->Init(node, "value", 8.f);
  // A target with no property data, and after it no target at all: neither may keep the tween from
  // playing the one that follows.
  tween->AddObjData(mgr().CreateTwObjData<TweenObjData>(node, EEaseType::linear));
  (tween->AddObjData(nullptr), 0);
  Ref<TweenObjData> target = mgr().CreateTwObjData<TweenObjData>(node, EEaseType::linear, "k");
  target->AddTweenProData(pro);
  tween->AddObjData(target);
  tween->Start();
  Frame();
  EXPECT_EQ(reads, 0);
  Frame(7);
  // The reader returns 0 however often it is called, so only this count shows that the second loop
  // reuses the start value instead of reading it again.
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(written, (std::vector<float>{0, 4, 8, 0, 4, 8})) << "a wait, then 0..8, a wait, then 0..8 again";
}

TEST_F(UiTweens, ATargetUnderATakenKeyReplacesAndRecyclesTheFirst) {
  const Ref<TweenLite> tween = mgr().CreateTween(1.f, 0.f);
  const Ref<TweenObjData> first = mgr().CreateTwObjData<TweenObjData>(node, EEaseType::linear, "same");
  const Lease<TweenObjData> firstUse = first;
  tween->AddObjData(first);
  tween->AddObjData(mgr().CreateTwObjData<TweenObjData>(node, EEaseType::linear, "same"));
  EXPECT_EQ(tween->objDataNum(), 1);
  EXPECT_FALSE(firstUse) << "recycled";
  // Without an object to move there is no target data. The null may be passed on, since AddObjData
  // accepts it, as the delay test shows.
  EXPECT_EQ(mgr().CreateTwObjData<TweenObjData>(nullptr, EEaseType::linear), nullptr);
  tween->Dispose();
}

TEST_F(UiTweens, AnErrorInACallbackIsLoggedAndTheTweenStillEndsAndTheOthersGoOn) {
  const Ref<TweenLite> failing = SlideX(2 * kStep);
  failing->funcOnUpdate = [](const Ref<TweenLite>&, const Any&) { throw InvalidOperation("broken script"); };
  const Lease<TweenLite> failingUse = failing;
  failing->Start();
  const Ref<Node> other = New<Node>("Other");
  const Ref<TweenLite> healthy = mgr().CreateTween(2 * kStep, 0.f);
  const Ref<FloatTwProData> scale = TwProDataCtrl::CreateScaleXYZTwData();
  scale->Init(other, "scale", 3.f);
  const Ref<TweenObjData> target = mgr().CreateTwObjData<TweenObjData>(other, EEaseType::linear);
  target->AddTweenProData(scale);
  healthy->AddObjData(target)->Start();
  Frame(3);
  // Start makes one update at progress 0 and the two frames that the tween lasts make one each.
  // The third frame adds none, because the tween has ended by then.
  EXPECT_EQ(log.Count("broken script"), 3);
  log.Clear();
  EXPECT_FALSE(failingUse) << "it ended, and went back to the pool";
  EXPECT_EQ(x(), 100.f);
  // The healthy tween is stepped by the same manager, so a scale that reached 3 shows that the
  // throws did not cut its steps short.
  EXPECT_EQ(other->localScale(), Engine::Vector3(3, 3, 3));
  Frame();
  EXPECT_EQ(mgr().updateCount(), 0);
}

TEST_F(UiTweens, ADestroyedTargetIsSkippedAndTheTweenEndsNormally) {
  const Ref<TweenLite> tween = SlideX(4 * kStep);
  const Lease<TweenLite> use = tween;
  tween->funcOnEnd = recorder->End();
  tween->Start();
  Frame();
  // One of four frames has played. The rest must pass without a logged error, which the fixture's
  // destructor checks, and still lead to the end callback.
  node->DestroyNow();
  Frame(4);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"end "}));
  EXPECT_FALSE(use);
}

TEST_F(UiTweens, ATargetWithItsOwnTimeLeavesOnceItIsUp) {
  const Ref<TweenLite> tween = mgr().CreateTween(8 * kStep, 0.f);
  const Ref<TweenObjIndData> target = mgr().CreateTwObjData<TweenObjIndData>(node, EEaseType::linear);
  const Ref<FloatTwProData> pro = TwProDataCtrl::CreateAnchoredPositionXTwData();
  pro->Init(node, "x", 80.f);
  target->AddTweenProData(pro);
  // Sets only when the target leaves, not its pace: after 2 of the tween's 8 frames it stands at
  // 2/8 of 80, which is 20.
  target->time = 2 * kStep;
  int ends = 0;
  target->funcOnEnd = [&ends](const Ref<TweenLite>&, const Ref<TweenObjData>&, const Any&) { ++ends; };
  tween->AddObjData(target)->Start();
  // One frame short of the tween's end, so the target count read below is that of a tween still
  // running.
  Frame(7);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(tween->objDataNum(), 0);
  EXPECT_EQ(x(), 20.f) << "it follows the tween's progress, so it stops a quarter of the way";
}

TEST_F(UiTweens, ALinePlaysInOrderAndDisposingItEndsThePlayingAndTheRest) {
  const auto tweenTo = [this](float to, const std::string& name) {
    const Ref<TweenLite> tween = mgr().CreateTween(2 * kStep, 0.f);
    const Ref<FloatTwProData> pro = TwProDataCtrl::CreateAnchoredPositionXTwData();
    // No original value is set, so each tween of a line starts where the one before it left the
    // node.
    pro->Init(node, "x", to);
    const Ref<TweenObjData> target = mgr().CreateTwObjData<TweenObjData>(node, EEaseType::linear);
    target->AddTweenProData(pro);
    tween->AddObjData(target);
    tween->funcOnEnd = recorder->End();
    tween->attachParamOnEnd = name;
    return tween;
  };
  {
    // The block ends the test's own hold on the line, which must play to its end all the same.
    const Ref<TweenLine> line = mgr().Line();
    line->AddTweenLite(tweenTo(10, "a"))->AddTweenLite(tweenTo(20, "b"))->AddTweenLite(tweenTo(30, "c"));
    line->Start();
  }
  // Three tweens of two frames each fill these six frames exactly, so a tween has to start in the
  // pass that ends the one before it.
  Frame(6);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"end a", "end b", "end c"}));
  EXPECT_EQ(x(), 30.f);

  recorder->calls.clear();
  const Ref<TweenLite> b = tweenTo(20, "b"), c = tweenTo(30, "c");
  const Lease<TweenLite> cUse = c;
  const Ref<TweenLine> line = mgr().Line();
  line->AddTweenLite(tweenTo(10, "a"))->AddTweenLite(b)->AddTweenLite(c)->Start();
  // The first tween took two frames, so this stops the line halfway through b.
  Frame(3);
  EXPECT_EQ(line->curTweenLite(), b);
  line->Dispose();
  EXPECT_TRUE(b->isDisposed());
  EXPECT_FALSE(cUse) << "never started, so back in the pool at once";
  // While the line plays a tween it puts a handler of its own in funcOnEnd, and disposal has to
  // put the tween's callback back. The callback compared with is newly made: two are equal when
  // object and method are the same.
  EXPECT_EQ(b->funcOnEnd, recorder->End()) << "the disposed one gets back its own callback";
  Frame(4);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"end a"}));
  EXPECT_EQ(mgr().updateCount(), 0);
}

TEST_F(UiTweens, ALineDisposedByATweensOwnEndCallbackTakesNoFurtherStepAndItsPooledSelfPlaysAgain) {
  const auto slide = [this](float to) {
    const Ref<TweenLite> tween = SlideX(kStep);
    tween->funcOnEnd = recorder->End();
    tween->attachParamOnEnd = to;
    return tween;
  };
  Ref<TweenLine> line = mgr().Line();
  const Lease<TweenLine> first = line;
  const Ref<TweenLite> opening = slide(1);
  // Disposes the line inside the end of its first tween, the very point at which it would move on.
  // The line has to notice this before it starts the second.
  opening->funcOnEnd = [&line](const Ref<TweenLite>&, const Any&) { line->Dispose(); };
  line->AddTweenLite(opening)->AddTweenLite(slide(2))->Start();
  Frame(4);
  EXPECT_FALSE(first) << "the line went back to its pool";
  EXPECT_EQ(recorder->calls, std::vector<std::string>{}) << "the second tween never played";

  // The pool hands the same line out again, and it plays as new.
  line = mgr().Line();
  // The object is the one disposed above, so the mark of its first life must have been reset when
  // the pool handed it out.
  EXPECT_FALSE(line->isDisposed());
  line->AddTweenLite(slide(3))->Start();
  Frame(3);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"end 3"}));
}

TEST_F(UiTweens, ATargetThatAScriptRemovesWhileItStartsGoesBackToItsPoolAsNew) {
  // Against the rules, the writer takes its own target out of the tween at the first write.
  const Ref<TweenLite> breaking = mgr().CreateTween(2 * kStep, 0.f);
  const Ref<TweenObjData> removed = mgr().CreateTwObjData<TweenObjData>(node, EEaseType::linear);
  const Ref<FloatTwProData> jump = TwProDataCtrl::CreateFloatTwData(
      nullptr, [&breaking, &removed](const Ref<FloatTwProData>&) { breaking->RemoveObjData(removed); });
  jump->Init(node, "x", 1.f);
  jump->SetOriginalValue(0.f);
  removed->AddTweenProData(jump);
  const Lease<TweenObjData> removedUse = removed;
  // Start writes the opening value at once, so the writer removes the target while Start is still
  // busy with it. The Lease then shows that the target did reach its pool.
  breaking->AddObjData(removed)->Start();
  EXPECT_FALSE(removedUse);

  // The pool's next target reads its start value when it starts.
  RectTransform::Of(*node).set_anchoredPosition({50, 0});
  const Ref<TweenLite> tween = mgr().CreateTween(2 * kStep, 0.f);
  const Ref<TweenObjData> target = mgr().CreateTwObjData<TweenObjData>(node, EEaseType::linear);
  // A reused target that still counted as started would not read its start value from the node.
  EXPECT_FALSE(target->isStarted);
  const Ref<FloatTwProData> pro = TwProDataCtrl::CreateAnchoredPositionXTwData();
  pro->Init(node, "x", 100.f);
  target->AddTweenProData(pro);
  tween->AddObjData(target)->Start();
  Frame();
  // Halfway from 50 to 100. A start value left over at 0 would give 50 here.
  EXPECT_EQ(x(), 75.f);
}

TEST_F(UiTweens, ANamedPropertyIsReadAndWrittenInItsOwnTypeAndAnUnknownOneReadsZero) {
  struct Case {
    Ref<Object> target;
    std::string property;
    float to;
    Any expected;
  };
  const Ref<Node> labelled = New<Node>("Labelled");
  const Ref<Engine::CanvasGroup> group = labelled->AddComponent<Engine::CanvasGroup>();
  // Whole-number properties round a half to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. A
  // text property takes the number as text, and a flag takes 0 as false.
  for (const Case& test : {Case{labelled, "layer", 2.5f, int64_t(2)}, Case{labelled, "layer", 3.5f, int64_t(4)},
                           Case{labelled, "name", 1.5f, "1.5"}, Case{group, "interactable", 0.f, false}}) {
    const Ref<TweenLite> tween = mgr().CreateTween(0.f, 0.f);
    const Ref<TweenProData> pro = TwProDataCtrl::CreateTweenProData();
    pro->Init(test.target, test.property, test.to);
    const Ref<TweenObjData> data = mgr().CreateTwObjData<TweenObjData>(test.target, EEaseType::linear);
    data->AddTweenProData(pro);
    tween->AddObjData(data)->Start();
    EXPECT_EQ(test.target->GetType().FindProperty(test.property)->get(*test.target), test.expected) << test.property;
  }
  const Ref<TweenProData> unknown = TwProDataCtrl::CreateTweenProData();
  unknown->Init(labelled, "noSuchThing", 5.f);
  unknown->Start();
  EXPECT_EQ(unknown->ov, 0.f);
  // Writing to a property that does not exist must pass quietly: a throw would fail the test here,
  // and a logged error would fail it in the fixture's destructor.
  unknown->Update(1.f);
}

TEST_F(UiTweens, AWidgetFadesThroughItsOwnAlphaSoThatItsHidingAndSwitchesKeepTheFade) {
  const Ref<UI::MUI::MUIBase> widget = node->AddComponent<UI::MUI::MUIBase>();
  const auto fade = [&](float to) {
    const Ref<FloatTwProData> pro = TwProDataCtrl::CreateAlphaTwData();
    pro->Init(widget, "alpha", to);
    const Ref<TweenObjData> data = mgr().CreateTwObjData<TweenObjData>(widget, EEaseType::linear);
    data->AddTweenProData(pro);
    mgr().CreateTween(0.f, 0.f)->AddObjData(data)->Start();
  };
  // Reads what is drawn, which the widget works out from its alpha and its visibility. While it is
  // hidden this differs from widget->alpha().
  const auto shown = [&] { return node->GetComponent<Engine::CanvasGroup>()->alpha(); };

  fade(0.5f);
  EXPECT_EQ(widget->alpha(), 0.5f);
  widget->set_interactable(false);
  EXPECT_EQ(shown(), 0.5f) << "the widget rebuilt its canvas group from its own alpha";

  widget->set_alphaVisible(false);
  fade(0.8f);
  EXPECT_EQ(shown(), 0.f) << "a hidden widget stays hidden while it fades";
  widget->set_alphaVisible(true);
  // The fade made while hidden went into the widget's own alpha, so showing it again brings out
  // 0.8 and not the 0.5 from before.
  EXPECT_EQ(shown(), 0.8f);
}

}  // namespace
