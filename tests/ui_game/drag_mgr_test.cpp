/*
 * Drags widgets across a game canvas with simulated pointer input and checks what UIDragMgr
 * reports, draws and restores. A full drag runs in a fixed order: the begin callback, the
 * receiver's own event, the end callback, then the drop handler with the panel and widget hit.
 * Callbacks write into one list of texts, so a test checks order and absence in a single
 * comparison. The manager is shared between tests, so each widget registered with it has to be
 * removed again or destroyed.
 */
#include <string>
#include <vector>

#include "support/test_stage.h"
#include "ui/framework/event/drag_evt_comp.h"
#include "ui/game/ui_drag_mgr.h"
#include "ui/widgets/container/m_con.h"
#include "ui/widgets/container/m_panel.h"
#include "ui_game/game_canvas.h"

namespace {

using namespace UI::UiEvent;
using Engine::Node;
using TestInput::Release;

const Color kPanel(0.25f, 0.25f, 0.3f, 1.f), kSlot(0.1f, 0.4f, 0.1f, 1.f), kItem = Color::red;

/// Two panels stand side by side: the bag holds a red item, the chest an empty green slot; below them lies a plain
/// picture.
struct DragAndDrop : testing::Test, GameCanvas {
  DragAndDrop() {
    picture = Box(*PanelLayer(), {0, -300}, {300, 100}, Color::blue);
    bag = Widget<UI::MUI::MPanel>(*PanelLayer(), {-300, 0}, {400, 400}, kPanel);
    chest = Widget<UI::MUI::MPanel>(*PanelLayer(), {300, 0}, {400, 400}, kPanel);
    item = Widget<UI::MUI::MCon>(bag->node(), {0, 0}, {100, 100}, kItem);
    slot = Widget<UI::MUI::MCon>(chest->node(), {0, 0}, {140, 140}, kSlot);
    // The slot asks the manager for the dragged widget instead of reading the event, so the
    // manager must still know it when the receiver is told.
    slot->AddEventListener(UiEvtEnum::ReceiveDragFrom, [this](const Ref<UiEvtDataBase>&, const Any&) {
      heard.push_back("slot hears the drop of " + UIDragMgr::Instance().dragUI()->node().name());
    });
    RunFrames(2);
  }
  ~DragAndDrop() override {
    // The slot is registered in only one of the tests, so for the others this also covers removing
    // a widget that was never registered.
    for (const auto& ui : {item, slot}) UIDragMgr::Instance().RemoveDragListener(ui, true);
  }

  /// Registers the item with callbacks that note what they hear, and a drop handler that moves it into the slot.
  void RegisterItem(const std::string& value) {
    UIDragMgr& drags = UIDragMgr::Instance();
    drags.AddBeginDragListener(
        item,
        [this](const Ref<UiEvtDataBase>& evt, const Any& param) {
          // "passes" is added when the widget no longer blocks raycasts, which shows that the
          // manager switches this off before it calls the begin callback.
          heard.push_back("begin " + param.As<std::string>() + (evt->evtUI.Lock()->blocksRaycasts() ? "" : " passes"));
        },
        value);
    drags.AddEndDragListener(
        item,
        [this](const Ref<UiEvtDataBase>&, const Any& param) { heard.push_back("end " + param.As<std::string>()); },
        [this](const Any& param, const Ref<UI::MUI::MPanel>& panel, const Ref<UI::MUI::MUIBase>& to) {
          heard.push_back("drop " + param.As<std::string>() + (panel == chest ? " in the chest" : "") +
                          (!panel && !to ? " nowhere" : ""));
          // The handler does the move, not the manager. With false the local position is kept, so
          // the item at (0, 0) in the bag lands at the centre of the slot.
          if (to) item->node().SetParent(&to->node(), false);
        },
        value);
  }

  Ref<Node> picture;
  Ref<UI::MUI::MPanel> bag, chest;
  Ref<UI::MUI::MCon> item, slot;
  std::vector<std::string> heard;
};

TEST_F(DragAndDrop, AnItemDraggedIntoAnotherPanelsSlotDrawsOnTopAndMovesThere) {
  RegisterItem("sword");
  // Both points are taken before the drag, because the item stands elsewhere after the drop and
  // its old place is still checked.
  const Vector2 from = At(item->node()), to = At(slot->node());
  // The last argument keeps the pointer down, so the state in mid-drag can be checked before
  // Release ends it.
  DragFromTo(from, to, true);
  Shoot("drag-held");
  EXPECT_TRUE(LooksLike(Pixel(to), kItem)) << "the copy is drawn above the chest";
  EXPECT_TRUE(LooksLike(Pixel(from), kItem)) << "the item stays while its copy moves";
  // While dragged, the item must let hits through, or it could be found under the pointer in place
  // of what lies below.
  EXPECT_FALSE(item->blocksRaycasts());
  Release(to);
  RunFrames(2);
  Shoot("drag-dropped");

  EXPECT_EQ(heard, (std::vector<std::string>{"begin sword passes", "slot hears the drop of Box", "end sword",
                                             "drop sword in the chest"}));
  // Receiver and target panel can still be read after the drop has finished.
  EXPECT_EQ(UIDragMgr::Instance().receiverUI(), slot);
  EXPECT_EQ(UIDragMgr::Instance().toPanel(), chest);
  EXPECT_TRUE(item->blocksRaycasts());
  EXPECT_EQ(item->node().parent().get(), &slot->node());
  EXPECT_TRUE(LooksLike(Pixel(to), kItem));
  EXPECT_TRUE(LooksLike(Pixel(from), kPanel));
}

TEST_F(DragAndDrop, ADropOnAPictureOrEmptySpaceHasNoTarget) {
  RegisterItem("shield");
  // The first point lies on a graphic that is no widget, the second on bare canvas; both count as
  // nowhere. One registration serves both rounds, so it must survive a finished drag.
  for (const Vector2& to : {At(*picture), Vector2(660, 700)}) {
    heard.clear();
    DragFromTo(At(item->node()), to);
    EXPECT_EQ(heard, (std::vector<std::string>{"begin shield passes", "end shield", "drop shield nowhere"}));
    EXPECT_FALSE(UIDragMgr::Instance().receiverUI());
    EXPECT_EQ(item->node().parent().get(), &bag->node());
  }
}

TEST_F(DragAndDrop, EachWidgetGetsItsOwnCallbacksWithOnlyOneOfTheListenersAndBlocksHitsAfterwards) {
  // Another widget's drag first, so that a stale dragged widget would be at hand.
  UIDragMgr& drags = UIDragMgr::Instance();
  RegisterItem("sword");
  DragFromTo(At(item->node()), At(*picture));
  heard.clear();
  // The slot gets an end listener only, with no drop handler. The item from the drag before must
  // not be called in its place, and the null handler must simply be skipped.
  drags.AddEndDragListener(
      slot, [this](const Ref<UiEvtDataBase>&, const Any& param) { heard.push_back("end " + param.As<std::string>()); },
      nullptr, std::string("slot"));
  DragFromTo(At(slot->node()), At(*picture));
  EXPECT_EQ(heard, (std::vector<std::string>{"end slot"}));
  EXPECT_EQ(drags.dragUI(), slot);

  const auto gem = Widget<UI::MUI::MCon>(bag->node(), {0, 120}, {50, 50}, kItem);
  drags.AddBeginDragListener(gem, [this](const Ref<UiEvtDataBase>&, const Any&) { heard.push_back("gem"); }, {});
  DragFromTo(At(gem->node()), At(*picture));
  EXPECT_EQ(heard.back(), "gem");
  // The gem has no end listener, yet blocking hits must come back: the manager restores it whether
  // or not a callback is registered.
  EXPECT_TRUE(gem->blocksRaycasts());
  // Released for reuse and registered again, without its listeners having been removed.
  gem->Release();
  drags.AddBeginDragListener(gem, [this](const Ref<UiEvtDataBase>&, const Any&) { heard.push_back("gem again"); }, {});
  DragFromTo(At(gem->node()), At(*picture));
  EXPECT_EQ(heard.back(), "gem again");
  EXPECT_TRUE(gem->blocksRaycasts());
  // The fixture's destructor knows only the item and the slot, so the gem is removed here.
  drags.RemoveDragListener(gem, true);
}

TEST_F(DragAndDrop, ASecondRegistrationReplacesAndRemovalEndsTheDrags) {
  UIDragMgr& drags = UIDragMgr::Instance();
  RegisterItem("first");
  // If registrations added up, each text would be heard twice, once with "first" and once with
  // "second".
  RegisterItem("second");
  DragFromTo(At(item->node()), At(*picture));
  EXPECT_EQ(heard, (std::vector<std::string>{"begin second passes", "end second", "drop second nowhere"}));

  // An end callback that removes its own widget's listeners: the entry is disposed, so no drop handler follows.
  heard.clear();
  // This replaces only the end and drop callbacks. The begin listener from the second registration
  // stays, which is why "begin second passes" is still expected.
  drags.AddEndDragListener(
      item,
      [&](const Ref<UiEvtDataBase>&, const Any&) { heard.push_back("end"), drags.RemoveDragListener(item, false); },
      [&](const Any&, const Ref<UI::MUI::MPanel>&, const Ref<UI::MUI::MUIBase>&) { heard.push_back("drop"); }, {});
  DragFromTo(At(item->node()), At(*picture));
  EXPECT_EQ(heard, (std::vector<std::string>{"begin second passes", "end"}));
  EXPECT_TRUE(item->dragComp()) << "the component stays without the flag";

  // Removed while it is being dragged: no callback follows, yet it blocks hits again, as a widget reused would need.
  heard.clear();
  RegisterItem("held");
  const Vector2 to = At(*picture);
  DragFromTo(At(item->node()), to, true);
  EXPECT_FALSE(item->blocksRaycasts());
  // Removal has to restore blocking by itself, since the release that follows no longer finds an
  // entry for this widget.
  drags.RemoveDragListener(item, false);
  EXPECT_TRUE(item->blocksRaycasts());
  Release(to);
  RunFrames(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"begin held passes"}));
  EXPECT_TRUE(item->blocksRaycasts());

  RegisterItem("third");
  // With the flag the drag component goes too. A frame is run before the check so that its removal
  // has taken effect.
  drags.RemoveDragListener(item, true);
  RunFrames();
  heard.clear();
  DragFromTo(At(item->node()), At(*picture));
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(item->node().GetComponent<DragEvtComp>());
}

TEST_F(DragAndDrop, AReleasedWidgetIsForgotten) {
  UIDragMgr& drags = UIDragMgr::Instance();
  // Watches the widget without keeping it alive. Once the inner scope drops its own reference, a
  // strong one left in the manager would keep this set and fail the check.
  Weak<UI::MUI::MCon> gone;
  {
    const auto other = Widget<UI::MUI::MCon>(bag->node(), {0, 120}, {50, 50}, kItem);
    drags.AddBeginDragListener(other, [](const Ref<UiEvtDataBase>&, const Any&) { FAIL(); }, {});
    gone = other.get();
    other->node().DestroyNow();
  }
  RunFrames();
  EXPECT_FALSE(gone);
  // A new registration and drag after the loss show that what remains of the dead widget does not
  // disturb the others.
  RegisterItem("sword");
  DragFromTo(At(item->node()), At(slot->node()));
  EXPECT_EQ(heard.back(), "drop sword in the chest");
}

}  // namespace
