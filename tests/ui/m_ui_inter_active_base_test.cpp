/*
 * Runs a widget's event listeners through real pointer input and through direct dispatches, and
 * judges them by the order in which they were called. Each listener is an Ear that appends one
 * string to the fixture's shared list and then runs an optional hook, so a test can add or remove
 * listeners, dispatch again, throw or dispose in the middle of a dispatch. Tests clear the list
 * between dispatches where they want a fresh record. The fixture creates the UI managers before
 * any widget and releases the callbacks before it reads the error log.
 */
#include "ui/widgets/core/m_ui_inter_active_base.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/test_canvas.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/event/ui_event_ctrl.h"

namespace {

using UI::MUI::MUIInterActiveBase;
using UI::UiEvent::UiEvtDataBase;
using UI::UiEvent::UiEvtEnum;

/// One listener: notes its name and the widget it heard on, then does what the test asks of it.
struct Ear : Object {
  // The ear keeps just the address of the list, so the list must outlive it. The fixture passes
  // its own member and declares it ahead of the ears.
  Ear(std::string n, std::vector<std::string>& h) : name(std::move(n)), heard(&h) {}
  // The entry is written before the hook runs, so a listener that throws or dispatches again is
  // still recorded, at the moment it was entered. The widget named is the one whose list is being
  // called, which changes as the event climbs; the widget it started from is in sourceEvtUI.
  void On(const Ref<UiEvtDataBase>& evt, const Any& attachParam) {
    std::string entry = name + "@" + evt->evtUI.Lock()->node().name();
    if (attachParam.kind() == Any::Kind::Text) entry += "(" + attachParam.text() + ")";
    heard->push_back(entry);
    if (then) then(evt);
  }
  // Builds a new callback on each call. Removal works with such a copy because the tests remove a
  // listener by calling this again, not by keeping the callback they added.
  UI::UiEvent::UiEvtCallBack callback() { return {this, &Ear::On}; }

  std::string name;
  std::vector<std::string>* heard;
  // Read at each call, so a test can set, swap or clear it between dispatches without touching the
  // listener list.
  std::function<void(const Ref<UiEvtDataBase>&)> then;
};

struct WidgetEvents : testing::Test, TestCanvas {
  WidgetEvents() : TestCanvas(Engine::Options::Display::None) {
    // The update manager is used on the next line, so the managers have to be created first.
    IU::InstMgrs();
    IU::gUpdateMgr->StartUpdate();
  }
  ~WidgetEvents() override {
    IU::ReleaseCallbacks();
    // Read after the release, so an error logged while the callbacks are let go fails the test as
    // well.
    EXPECT_EQ(log.Errors(), "");
  }

  // The node's name is what the ears write after the "@". The default place covers 0 to 40 both
  // ways, so a tap at (10, 10) lands on it.
  Ref<MUIInterActiveBase> Widget(const std::string& name, const Ref<Engine::Node>& parent = nullptr,
                                 const Rect& place = {0, 0, 40, 40}) {
    const Ref<Engine::Node> box = AddBox(place, parent);
    box->set_name(name);
    return box->AddComponent<MUIInterActiveBase>();
  }
  // The fixture holds a reference too, so a test may drop the returned ear and it still lives
  // until the fixture ends.
  Ref<Ear> Listen(const Ref<MUIInterActiveBase>& widget, UiEvtEnum kind, const std::string& name,
                  const Any& attachParam = {}) {
    const Ref<Ear> ear = New<Ear>(name, heard);
    ears.push_back(ear);
    widget->AddEventListener(kind, ear->callback(), attachParam);
    return ear;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      RunFrames();
      IU::gUpdateMgr->Update();
    }
  }

  std::vector<std::string> heard;
  std::vector<Ref<Ear>> ears;
};

TEST_F(WidgetEvents, AFirstListenerAddsTheComponentThatRaisesItsKind) {
  const Ref<MUIInterActiveBase> widget = Widget("Button");
  const Ref<Ear> ear = Listen(widget, UiEvtEnum::Click, "a", std::string("first"));
  // The same callback for the same kind replaces the attached value and adds no second entry,
  // hence the single "a@Button(second)" below.
  widget->AddEventListener(UiEvtEnum::Click, ear->callback(), std::string("second"));
  Listen(widget, UiEvtEnum::MouseIn, "in");
  Listen(widget, UiEvtEnum::ItemClick, "item");
  Listen(widget, UiEvtEnum::LongPress, "long");
  // Click and MouseIn listeners together leave one common component on the node. Long presses have
  // a component of their own, and no focus component appears because nobody listens for focus.
  EXPECT_EQ(widget->node().GetComponents<UI::UiEvent::CommonEvtComp>().size(), 1u);
  EXPECT_FALSE(widget->node().GetComponent<UI::UiEvent::FocusedEvtComp>());
  ASSERT_TRUE(widget->longPressComp());

  // Real pointer input: the component reports to the widget, which calls the callback once with its latest value.
  TestInput::Tap({10, 10});
  Frames(3);
  // The pointer enters before it clicks, so "in" comes first. A short tap raises neither the long
  // press nor the item click, and those two ears stay silent.
  EXPECT_EQ(heard, (std::vector<std::string>{"in@Button", "a@Button(second)"}));

  // After a release nothing is called, and the components, still on the node, are forgotten.
  widget->Release();
  heard.clear();
  widget->DispatchEvent(UiEvtEnum::Click, false);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(widget->longPressComp());
  EXPECT_TRUE(widget->node().GetComponent<UI::UiEvent::LongPressEvtComp>());
  // A released widget takes listeners again, and the ones it had before the release do not come
  // back with them.
  Listen(widget, UiEvtEnum::Click, "again");
  widget->DispatchEvent(UiEvtEnum::Click, false);
  EXPECT_EQ(heard, (std::vector<std::string>{"again@Button"}));
}

// The list starts as self, killer, victim. In the first dispatch self takes itself off and killer
// still gets its turn; killer then removes victim, which is skipped although it was on the list
// when the dispatch began, and adds late, which has to wait for the next dispatch.
TEST_F(WidgetEvents, ListenersChangingTheirListDuringADispatch) {
  const Ref<MUIInterActiveBase> widget = Widget("W");
  const Ref<Ear> self = Listen(widget, UiEvtEnum::ValueChange, "self");
  const Ref<Ear> killer = Listen(widget, UiEvtEnum::ValueChange, "killer");
  const Ref<Ear> victim = Listen(widget, UiEvtEnum::ValueChange, "victim");
  // Made without Listen, so that it is on no list until killer adds it.
  const Ref<Ear> late = New<Ear>("late", heard);
  self->then = [&](auto&) { widget->RemoveEventListener(UiEvtEnum::ValueChange, self->callback()); };
  killer->then = [&](auto&) {
    widget->RemoveEventListener(UiEvtEnum::ValueChange, victim->callback());
    widget->AddEventListener(UiEvtEnum::ValueChange, late->callback());
  };
  widget->DispatchEvent(UiEvtEnum::ValueChange, false);
  EXPECT_EQ(heard, (std::vector<std::string>{"self@W", "killer@W"}));
  heard.clear();
  // Without this the second dispatch would run the removal and the adding once more.
  killer->then = nullptr;
  widget->DispatchEvent(UiEvtEnum::ValueChange, false);
  EXPECT_EQ(heard, (std::vector<std::string>{"killer@W", "late@W"}));
}

TEST_F(WidgetEvents, BubblesThroughInteractiveParentsUntilStopped) {
  const Ref<MUIInterActiveBase> top = Widget("Top");
  const Ref<MUIInterActiveBase> panel = Widget("Panel", &top->node());
  const Ref<MUIInterActiveBase> button = Widget("Button", &panel->node());
  Listen(top, UiEvtEnum::Click, "top");
  Listen(panel, UiEvtEnum::Click, "panel")->then = [&](const Ref<UiEvtDataBase>& evt) {
    // The source stays the button while the event is being heard on the panel.
    EXPECT_EQ(evt->sourceEvtUI.Lock(), Ref<UI::MUI::MUIBase>(button));
  };
  Listen(button, UiEvtEnum::Click, "button");
  button->DispatchEvent(UiEvtEnum::Click, true);
  EXPECT_EQ(heard, (std::vector<std::string>{"button@Button", "panel@Panel", "top@Top"}));

  heard.clear();
  // With false the parents are not asked, though both have a Click listener.
  button->DispatchEvent(UiEvtEnum::Click, false);
  EXPECT_EQ(heard, (std::vector<std::string>{"button@Button"}));

  heard.clear();
  // Stopping ends the rest of the panel's own list as well as the climb: neither "after" nor "top"
  // hears the click.
  Listen(panel, UiEvtEnum::Click, "stopper")->then = [](const Ref<UiEvtDataBase>& evt) { evt->StopEvent(); };
  Listen(panel, UiEvtEnum::Click, "after");
  button->DispatchEvent(UiEvtEnum::Click, true);
  EXPECT_EQ(heard, (std::vector<std::string>{"button@Button", "panel@Panel", "stopper@Panel"}));

  // A plain node between two widgets ends the way up.
  heard.clear();
  const Ref<Engine::Node> plain = New<Engine::Node>("Plain", top->node());
  // Top is still an ancestor of this widget, two levels up, but the node in between carries no
  // widget to pass the event on.
  const Ref<MUIInterActiveBase> below = Widget("Below", plain);
  Listen(below, UiEvtEnum::Click, "below");
  below->DispatchEvent(UiEvtEnum::Click, true);
  EXPECT_EQ(heard, (std::vector<std::string>{"below@Below"}));
}

TEST_F(WidgetEvents, NestedDispatchesKeepDeferredRemovalsUntilTheOutermostEnds) {
  const Ref<MUIInterActiveBase> widget = Widget("W");
  const Ref<Ear> outer = Listen(widget, UiEvtEnum::ValueChange, "outer");
  const Ref<Ear> second = Listen(widget, UiEvtEnum::ValueChange, "second");
  const Ref<Ear> third = Listen(widget, UiEvtEnum::ValueChange, "third");
  // Removes a ValueChange listener from inside a dispatch of another kind, while the ValueChange
  // dispatch that started it is still going through its list.
  Listen(widget, UiEvtEnum::complete, "complete")->then = [&](auto&) {
    widget->RemoveEventListener(UiEvtEnum::ValueChange, second->callback());
  };
  int depth = 0;
  outer->then = [&](auto&) {
    // Lets the first call alone dispatch again. The nested call finds depth at 1 and returns;
    // without the guard the two would recurse without end.
    if (depth++ > 0) return;
    widget->DispatchEvent(UiEvtEnum::complete, false);     // another kind, inside
    widget->DispatchEvent(UiEvtEnum::ValueChange, false);  // the same kind, inside
  };
  widget->DispatchEvent(UiEvtEnum::ValueChange, false);
  // The inner dispatch of the same kind skipped the removed listener, and so did the outer one after it.
  EXPECT_EQ(heard, (std::vector<std::string>{"outer@W", "complete@W", "outer@W", "third@W", "third@W"}));

  // The entry went back to its pool once, after the outer dispatch: the next listener taken is a fresh use of it,
  // and the list holds it only once.
  heard.clear();
  const Ref<Ear> fresh = Listen(widget, UiEvtEnum::ValueChange, "fresh");
  outer->then = nullptr;
  widget->DispatchEvent(UiEvtEnum::ValueChange, false);
  EXPECT_EQ(heard, (std::vector<std::string>{"outer@W", "third@W", "fresh@W"}));

  // A listener that throws still ends its dispatch: removals made before it are carried out.
  heard.clear();
  outer->then = [&](auto&) {
    widget->RemoveEventListener(UiEvtEnum::ValueChange, third->callback());
    throw InvalidArgument("listener failed");
  };
  // The exception reaches whoever called DispatchEvent, and the listeners after the throwing one
  // are not called.
  EXPECT_THROW(widget->DispatchEvent(UiEvtEnum::ValueChange, false), InvalidArgument);
  outer->then = nullptr;
  widget->DispatchEvent(UiEvtEnum::ValueChange, false);
  // The first "outer@W" comes from the dispatch that threw, the other two from the next one. Third
  // is missing because it was removed before the throw.
  EXPECT_EQ(heard, (std::vector<std::string>{"outer@W", "outer@W", "fresh@W"}));
}

// The first listener on the button disposes the panel above it. Neither the button's second
// listener nor the panel's own is called after that, although the click was to bubble.
TEST_F(WidgetEvents, AListenerThatDisposesItsPanelEndsTheDispatchSafely) {
  const Ref<MUIInterActiveBase> panel = Widget("Panel");
  const Ref<MUIInterActiveBase> close = Widget("Close", &panel->node());
  Listen(panel, UiEvtEnum::Click, "panel");
  Listen(close, UiEvtEnum::Click, "close")->then = [&](auto&) { panel->Dispose(); };
  Listen(close, UiEvtEnum::Click, "after");
  close->DispatchEvent(UiEvtEnum::Click, true);
  EXPECT_EQ(heard, (std::vector<std::string>{"close@Close"}));
  // Checked before another frame runs: disposing the panel releases the widgets below it at once,
  // while the node is looked for after a frame.
  EXPECT_TRUE(close->isReleased());
  RunFrames(1);
  EXPECT_FALSE(Engine::Node::Find("Panel"));

  // The entries given back are whole again for the next widget.
  const Ref<MUIInterActiveBase> other = Widget("Other");
  Listen(other, UiEvtEnum::Click, "other");
  other->DispatchEvent(UiEvtEnum::Click, false);
  // The list was not cleared, so the last entry is the one to look at.
  EXPECT_EQ(heard.back(), "other@Other");
}

}  // namespace
