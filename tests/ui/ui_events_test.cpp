#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/type.h"
#include "support/test_canvas.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/event/ui_event_ctrl.h"
#include "ui/framework/event/ui_evt_comp.h"
#include "ui/widgets/core/m_ui_base.h"

namespace {

using namespace UI::UiEvent;
using namespace TestInput;
using Engine::KeyCode;

/// What the interactive widget will do with the records: run them on itself, note them, and bubble them to the
/// nearest stand-in above unless stopped. `stopOn` names a kind that its listener stops.
class EvtWidget : public UI::MUI::MUIBase, public IUiEvtWidget {
 public:
  float DoubleClickDelay() const override { return delay; }
  void DispatchEvent(UiEvtEnum type, const Ref<Engine::PointerEventData>& eventData) override {
    const Ref<UiEvtDataBase> record = IU::uiEvtCtrl->GetEventData<UiEvtDataBase>();
    // Pointer events always ask to bubble; in the other overload the caller decides.
    record->SetEvtData(type, Any(), true);
    record->evtData = eventData;
    Run(record);
    // Run walks the whole parent chain before it returns, so the record is no longer in use here.
    // Recycling resets it, so nothing may rely on its contents afterwards.
    IU::uiEvtCtrl->RecycleEventtData(record);
  }
  void DispatchEvent(UiEvtEnum type, bool toParent) override {
    const Ref<UiEvtDataBase> record = IU::uiEvtCtrl->GetEventData<UiEvtDataBase>();
    record->SetEvtData(type, Any(), toParent);
    Run(record);
    IU::uiEvtCtrl->RecycleEventtData(record);
  }
  // Three answers: nullopt for a widget that takes no input, otherwise whether it has the focus.
  std::optional<bool> inputFocused() const override { return input ? std::optional(focused) : std::nullopt; }

  void Run(const Ref<UiEvtDataBase>& record) {
    // The source is set once, by the first widget, while evtUI changes at each level. A click that
    // has bubbled from Child to Parent has Child as its source and Parent as evtUI.
    if (!record->sourceEvtUI) record->sourceEvtUI = this;
    record->evtUI = this;
    // Logged before the stop is looked at, so the widget that stops an event is still heard.
    log->push_back(node().name() + ":" + EnumName(record->evtType));
    if (record->evtType == stopOn) record->StopEvent();
    if (record->isStoped() || !record->dispatchToParent) return;
    // Bubbling ends at the first parent that is not an EvtWidget, or when there is none.
    if (const Ref<EvtWidget> parent = Cast<EvtWidget>(mParent())) parent->Run(record);
  }

  float delay = 0.f;
  bool input = false;
  bool focused = false;
  UiEvtEnum stopOn = UiEvtEnum::None;
  // Not owned, and used by Run without a null check, so it must be set before the first event
  // arrives.
  std::vector<std::string>* log = nullptr;
};

struct UiEvents : testing::Test, TestCanvas {
  UiEvents() : TestCanvas(Engine::Options::Display::None) {
    IU::InstMgrs();
    IU::gUpdateMgr->StartUpdate();
  }
  ~UiEvents() override {
    // Runs while the canvas base and `heard` still exist, since members and bases are destroyed
    // after this body.
    IU::ReleaseCallbacks();
    // An error logged during a test fails it, even when its own expectations hold.
    EXPECT_EQ(log.Errors(), "");
  }

  /// A stand-in widget on a white box, with the component of type C.
  template <class C>
  std::pair<Ref<EvtWidget>, Ref<C>> Widget(const Rect& place = {0, 0, 40, 40}, const Ref<Engine::Node>& parent = {}) {
    const Ref<Engine::Node> box = AddBox(place, parent);
    const Ref<EvtWidget> widget = box->AddComponent<EvtWidget>();
    // Set before the event component is added, so that no event can find the log missing.
    widget->log = &heard;
    const Ref<C> comp = box->AddComponent<C>();
    return {widget, comp};
  }

  /// Frames with the UI's timers stepped.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      RunFrames();
      // Stepped after the engine frame, so a timer started by that frame's input already gets this
      // step.
      IU::gUpdateMgr->Update();
    }
  }
  // The cast rounds down, so the extra frame makes sure that the full time has passed.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kStep) + 1); }
  void ClickAt(const Vector2& at) {
    Click(at);
    Frames(3);
  }
  /// What was heard of that kind.
  std::vector<std::string> Of(const std::string& kind) const {
    std::vector<std::string> found;
    for (const std::string& entry : heard)
      if (entry.ends_with(":" + kind)) found.push_back(entry);
    return found;
  }

  std::vector<std::string> heard;
};

TEST_F(UiEvents, PointerInputReachesTheWidgetAsUiEvents) {
  const auto [widget, comp] = Widget<CommonEvtComp>();
  MoveMouse({10, 10});
  Frames(2);
  ClickAt({10, 10});
  // Outside the 40 by 40 box, so the pointer leaves it.
  MoveMouse({150, 150});
  Frames(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"Graphic:MouseIn", "Graphic:PointerDown", "Graphic:PointerUp",
                                             "Graphic:Click", "Graphic:MouseOut"}));
}

TEST_F(UiEvents, ADoubleClickDelayHoldsTheClickBackOrMakesADouble) {
  struct Case {
    int clicks;
    std::vector<std::string> clicked;  // Click and Double, in order, once all delays are over
    std::vector<std::string> atOnce;   // the same right after the clicks
  };
  // With a delay, one click waits and becomes a Click only when the delay ends. A second click
  // within it gives a Double at once and uses up both, so a third starts a new wait and ends as a
  // Click of its own.
  const std::vector<Case> cases{
      {1, {"Graphic:Click"}, {}},
      {2, {"Graphic:Double"}, {"Graphic:Double"}},
      {3, {"Graphic:Double", "Graphic:Click"}, {"Graphic:Double"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks);
    const auto [widget, comp] = Widget<CommonEvtComp>();
    widget->delay = 0.3f;
    heard.clear();
    for (int i = 0; i < c.clicks; ++i) ClickAt({10, 10});
    // Collects both kinds in one pass to keep their order, which two calls of Of() would lose.
    const auto clicks = [this] {
      std::vector<std::string> found;
      for (const std::string& entry : heard)
        if (entry.ends_with(":Click") || entry.ends_with(":Double")) found.push_back(entry);
      return found;
    };
    EXPECT_EQ(clicks(), c.atOnce);
    // Longer than the delay of 0.3, so a click held back must have come out by now.
    Seconds(0.4f);
    EXPECT_EQ(clicks(), c.clicked);
    EXPECT_FALSE(comp->clickPending());
    // The next case puts its box in the same place, so this one has to be gone first.
    widget->node().Destroy();
    Frames(1);
  }
}

TEST_F(UiEvents, AStoppedEventReachesNoParentAndAnUnstoppedOneBubbles) {
  const auto [parent, parentComp] = Widget<CommonEvtComp>({0, 0, 100, 100});
  parent->node().set_name("Parent");
  // Covers the corner of the parent, so the point (10, 10) lies in both boxes.
  const auto [child, childComp] = Widget<CommonEvtComp>({0, 0, 40, 40}, &parent->node());
  child->node().set_name("Child");
  ClickAt({10, 10});
  EXPECT_EQ(Of("Click"), (std::vector<std::string>{"Child:Click", "Parent:Click"}));
  heard.clear();
  // Stops this kind only; PointerDown still bubbles, as the last check shows.
  child->stopOn = UiEvtEnum::Click;
  ClickAt({10, 10});
  EXPECT_EQ(Of("Click"), (std::vector<std::string>{"Child:Click"}));
  // The parent's own component does not raise it again: the engine gives each event to the nearest handler only.
  EXPECT_EQ(Of("PointerDown"), (std::vector<std::string>{"Child:PointerDown", "Parent:PointerDown"}));
}

TEST_F(UiEvents, HoldingThePointerGivesOneLongPress) {
  const auto [widget, comp] = Widget<LongPressEvtComp>();
  comp->set_pressTime(0.5f);
  // A negative time is ignored and the earlier 0.5 stays.
  comp->set_pressTime(-1.f);
  EXPECT_EQ(comp->pressTime(), 0.5f);

  MoveMouse({10, 10});
  KeyDown(KeyCode::Mouse0);
  Seconds(0.25f);
  KeyUp(KeyCode::Mouse0);
  // Waits well past the press time to show that the release cancelled the press instead of pausing
  // it.
  Seconds(1.f);
  EXPECT_EQ(Of("LongPress"), std::vector<std::string>{});
  EXPECT_FALSE(comp->longPressed());

  KeyDown(KeyCode::Mouse0);
  // Four times the press time, yet only one event may come.
  Seconds(2.f);
  EXPECT_EQ(Of("LongPress"), std::vector<std::string>{"Graphic:LongPress"});
  EXPECT_TRUE(comp->longPressed());
  KeyUp(KeyCode::Mouse0);
  Frames(2);
  KeyDown(KeyCode::Mouse0);
  Frames(2);
  EXPECT_FALSE(comp->longPressed()) << "a new press starts over";
}

TEST_F(UiEvents, ALongPressWhoseComponentIsGoneFiresNothing) {
  const auto [widget, comp] = Widget<LongPressEvtComp>();
  comp->set_pressTime(0.2f);
  MoveMouse({10, 10});
  KeyDown(KeyCode::Mouse0);
  Frames(2);
  // Destroyed while the press is still being timed, before the 0.2 seconds are over.
  comp->node().Destroy();
  Seconds(0.5f);
  EXPECT_EQ(Of("LongPress"), std::vector<std::string>{});
  // The timer itself must be gone too, not just silent.
  EXPECT_EQ(IU::gUpdateMgr->updateCtrl->count(), 0);
}

TEST_F(UiEvents, AnInputWidgetRaisesEachChangeOfFocusOnce) {
  const auto [widget, comp] = Widget<FocusedEvtComp>();
  Frames(2);
  widget->input = true;
  widget->focused = true;
  // Several frames with the same focus must give one event, as only a change is raised.
  Frames(3);
  widget->focused = false;
  Frames(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"Graphic:GetFocused", "Graphic:LossFocused"}));

  const auto [other, otherComp] = Widget<FocusedEvtComp>({50, 50, 20, 20});
  other->focused = true;  // not an input widget
  Frames(3);
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(UiEvents, AComponentWithoutAnInteractiveWidgetDropsItsEvents) {
  const Ref<Engine::Node> box = AddBox({0, 0, 40, 40});
  // A plain MUIBase does not implement IUiEvtWidget, so the component finds no widget to raise
  // events on and eui() stays null.
  box->AddComponent<UI::MUI::MUIBase>();
  const Ref<CommonEvtComp> comp = box->AddComponent<CommonEvtComp>();
  ClickAt({10, 10});
  EXPECT_EQ(comp->eui(), nullptr);
  EXPECT_TRUE(heard.empty());
}

TEST(UiEvtRecords, ResetRestoresEveryDefaultAndPoolsKeepEachClassApart) {
  UiEventCtrl ctrl;
  const Ref<UiItemEvtData> item = ctrl.GetEventData<UiItemEvtData>();
  // Every value differs from its default, so the checks below can tell a reset from a field never
  // touched.
  item->SetEvtData(UiEvtEnum::ItemIndexChange, {nullptr}, 3, false);
  item->StopEvent();
  ctrl.RecycleEventtData(item);
  // Kept after it went back, it is still an object, and reads as reset.
  EXPECT_FALSE(item->isStoped());
  EXPECT_TRUE(item->dispatchToParent);
  EXPECT_EQ(item->evtType, UiEvtEnum::None);
  EXPECT_EQ(item->itemIndex, -1);
  EXPECT_TRUE(item->items.empty());

  const Ref<UiToggleEvtData> toggle = ctrl.GetEventData<UiToggleEvtData>();
  EXPECT_NE(static_cast<Object*>(toggle.get()), static_cast<Object*>(item.get())) << "each class has its own pool";
  toggle->SetEvtData(UiEvtEnum::ItemIndexChange, "tab", nullptr, Any("x"), true);
  ctrl.RecycleEventtData(toggle);
  EXPECT_EQ(toggle->flag, "");
  EXPECT_TRUE(toggle->attachData.empty());
  // The pool hands back the same object, which is why a record must not be used by its old holder
  // after recycling.
  EXPECT_EQ(ctrl.GetEventData<UiToggleEvtData>(), toggle);
  EXPECT_EQ(ctrl.GetEventData<UiItemEvtData>(), item);

  const Ref<UiLinkEvtData> link = ctrl.GetEventData<UiLinkEvtData>();
  // Takes neither kind nor bubbling flag: the record sets `link` and true by itself.
  link->SetEvtData(nullptr, "7", "sword");
  EXPECT_EQ(link->evtType, UiEvtEnum::link);
  EXPECT_TRUE(link->dispatchToParent);
  ctrl.RecycleEventtData(link);
  EXPECT_EQ(link->linkID, std::nullopt);

  const Ref<UiEvtListener> listener = ctrl.GetEvtListener();
  // A real function, so that the check below proves recycling drops it along with whatever it
  // captured.
  listener->func = [](const Ref<UiEvtDataBase>&, const Any&) {};
  listener->isDisposed = true;
  ctrl.RecycleListener(listener);
  EXPECT_FALSE(listener->func);
  EXPECT_FALSE(listener->isDisposed);
}

TEST(UiEvtRecords, EachKindNamesItsComponentClass) {
  UiEventCtrl ctrl;
  EXPECT_EQ(ctrl.GetCompByEvt(UiEvtEnum::Click).get(), &TypeOf<CommonEvtComp>());
  EXPECT_EQ(ctrl.GetCompByEvt(UiEvtEnum::PointerUp).get(), &TypeOf<CommonEvtComp>());
  EXPECT_EQ(ctrl.GetCompByEvt(UiEvtEnum::LongPress).get(), &TypeOf<LongPressEvtComp>());
  EXPECT_EQ(ctrl.GetCompByEvt(UiEvtEnum::LossFocused).get(), &TypeOf<FocusedEvtComp>());
  // A kind that no event component raises gives null, and so do the values below that are cast
  // from plain numbers, instead of failing.
  EXPECT_EQ(ctrl.GetCompByEvt(UiEvtEnum::ValueChange), nullptr);
  EXPECT_EQ(ctrl.GetCompByEvt(static_cast<UiEvtEnum>(22)), nullptr);
  EXPECT_EQ(ctrl.GetCompByEvt(static_cast<UiEvtEnum>(-1)), nullptr);
}

}  // namespace
