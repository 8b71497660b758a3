/*
 * Checks a scrolling list that shows many data items through a few reused entries cloned from
 * templates. The fixture builds a scroll view, puts templates under its content and adds the list
 * last; its listener notes each bound index and colours the entry by it, so that both event order
 * and screen pixels can be compared. Some tests move the content and run the list's pass directly,
 * while others inject drags and let frames run. The expected ranges follow from one rule: the
 * lines that fit the view plus one, times the items per line, kept within the item count.
 */
#include "ui/widgets/scroll/m_list.h"

#include <gtest/gtest.h>

#include "core/debug_build.h"
#include "engine/render/texture/texture_2d.h"
#include "scroll_fixture.h"
#include "ui/framework/graphic/u_button.h"
#include "ui/widgets/scroll/list_layout.h"
#include "ui/widgets/selectable/m_selectable.h"

namespace {

using namespace TestInput;
using UI::MUI::MList;
using UI::MUI::MListEntry;
using UI::MUI::MListItem;
using UI::UiEvent::UiEvtDataBase;
using UI::UiEvent::UiEvtEnum;
using UI::UiEvent::UiItemEvtData;
using Direction = UI::MUI::MList::Direction;

/// A colour for each data index that is never the viewport's.
Color ColorOf(int index) {
  // The shade changes every five indices through 127, 159, 191, 223 and 255, and parity picks red
  // or green. Index 123 gives 24 % 5 = 4, so full red. Indices five apart differ in parity, so in
  // a five-wide grid vertical neighbours never match.
  const float shade = static_cast<float>(127 + 32 * (index / 5 % 5)) / 255.f;  // exact in 8 bits
  return index % 2 ? Color(shade, 0.f, 0.f) : Color(0.f, shade, 0.f);
}

struct Lists : testing::Test, ScrollFixture {
  Lists() : ScrollFixture(240, 200) {}
  // A test that provokes a log message on purpose has to clear the log before it ends.
  ~Lists() override { EXPECT_EQ(log.Errors(), ""); }

  /// A list whose one template is a white `cell`, with listeners that note the events and colour each bound entry
  /// by its index.
  Ref<MList> Make(const Rect& place, const Vector2& cell) {
    // The content starts with no height, as the list sets its length from the item count.
    Build(place, {place.width, 0});
    // Templates have to stand under the content before the list is added, since the list collects
    // them from there.
    tp = Template("Cell", cell);
    return Listened(frame->AddComponent<MList>());
  }
  Ref<MListItem> Template(const std::string& name, const Vector2& cell) {
    const Ref<Engine::Node> node = AddBox({0, 0, cell.x, cell.y}, content);
    node->set_name(name);
    return node->AddComponent<MListItem>();
  }
  Ref<MList> Listened(const Ref<MList>& list) {
    list->AddEventListener(UiEvtEnum::ItemIndexChange, [this](const Ref<UiEvtDataBase>& evt, const Any&) {
      const auto item = Cast<UiItemEvtData>(evt);
      // The index is noted before onBind runs, so when onBind changes the list, the nested events
      // come after this one in bound.
      bound.push_back(item->itemIndex);
      if (onBind) onBind(*item);
      for (const Ref<UI::MUI::MUIBase>& part : item->items) {
        // A slot is null when its template was missing, so it is skipped.
        if (part) part->node().GetComponent<Engine::Image>()->set_color(ColorOf(item->itemIndex));
      }
    });
    list->AddEventListener(UiEvtEnum::ItemNumChange, [this](const Ref<UiEvtDataBase>&, const Any&) { ++counts; });
    return list;
  }
  /// Where a node's pivot is on the screen.
  Vector2 Screen(const Engine::Node& node) const {
    const Engine::Vector3 at = camera->WorldToScreenPoint(node.position());
    return {at.x, at.y};
  }
  static std::vector<int> LiveIndices(MList& list) {
    std::vector<int> indices;
    // Reads the part made from template 0, so a list needs that template for this to work.
    for (int i = 0; i < list.visibleItemNum(); ++i) indices.push_back(list.GetVisibleItem(i, 0)->itemIndex);
    return indices;
  }
  /// Scrolls the content to that distance from its top and runs the list's pass, as a scroll would.
  void ScrollTop(MList& list, float y) {
    // A positive y moves the content up, which brings later lines into view. No frame is needed,
    // because the pass is called directly.
    Engine::RectTransform::Of(*content).set_anchoredPosition({0, y});
    list.OnRefreshScrollRect({0, 0});
  }

  Ref<MListItem> tp;
  std::vector<int> bound;
  int counts = 0;
  std::function<void(UiItemEvtData&)> onBind;
};

TEST_F(Lists, AGridKeepsOneLineMoreThanItShowsAndRebindsOnlyWhatLeftTheRange) {
  const Ref<MList> list = Make({10, 10, 220, 120}, {100, 50});
  EXPECT_FALSE(tp->alphaVisible());
  list->set_staticNum(2);
  list->set_spacingX(10), list->set_spacingY(10);
  list->set_paddingLeft(5), list->set_paddingRight(5), list->set_paddingTop(5), list->set_paddingBottom(5);
  bound.clear();
  list->set_itemNum(10);
  // Five lines of two: 5 + 2 * 100 + 10 + 5 = 220 wide and 5 + 5 * 50 + 4 * 10 + 5 = 300 high. The
  // view of 120 holds two steps of 60, and one more line makes six entries.
  EXPECT_EQ(Engine::RectTransform::Of(*content).sizeDelta(), Vector2(220, 300));
  EXPECT_EQ(LiveIndices(*list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(bound, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(counts, 1);
  const Engine::RectTransform& five = list->GetItem(5, 0)->rectTransorm();
  EXPECT_EQ(five.anchoredPosition(), Vector2(115, -125));
  EXPECT_EQ(five.pivot(), Vector2(0, 1));
  EXPECT_EQ(five.anchorMin(), Vector2(0, 1));

  // One line down rebinds exactly the two that left, at the other end; a move within the line rebinds nothing.
  bound.clear();
  ScrollTop(*list, 70);
  EXPECT_EQ(list->viewStartIndex(), 2);
  EXPECT_EQ(bound, (std::vector<int>{6, 7}));
  bound.clear();
  ScrollTop(*list, 80);
  EXPECT_TRUE(bound.empty());
  ScrollTop(*list, 130);
  EXPECT_EQ(LiveIndices(*list), (std::vector<int>{4, 5, 6, 7, 8, 9}));
  ScrollTop(*list, 200);
  EXPECT_EQ(list->viewStartIndex(), 4);
  EXPECT_FALSE(list->GetItems(3));
  EXPECT_FALSE(list->GetItems(10));
  EXPECT_EQ(list->GetVisibleItems(0), list->GetItems(4));
  EXPECT_FALSE(list->GetItem(4, 1));
  EXPECT_EQ(list->GetmItemTpsName(0), "Cell");
  EXPECT_EQ(list->GetmItemTpsName(1), "");

  bound.clear(), counts = 0;
  // An unchanged count neither binds nor raises ItemNumChange; the single count checked below
  // comes from the change to 4.
  list->set_itemNum(10);
  EXPECT_TRUE(bound.empty());
  list->set_itemNum(4);
  EXPECT_EQ(LiveIndices(*list), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(bound, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(counts, 1);
}

TEST_F(Lists, VisibleLinesCountTheWholeViewAndEmptyStepsKeepNoEntries) {
  // View 200, step 50 and paddings of 50: with the first line scrolled away, 5 lines can show at once.
  const Ref<MList> list = Make({10, 0, 200, 200}, {200, 50});
  list->set_paddingTop(50), list->set_paddingBottom(50);
  list->set_itemNum(100);
  EXPECT_EQ(list->visibleItemNum(), 5);
  ScrollTop(*list, 75);
  EXPECT_EQ(LiveIndices(*list), (std::vector<int>{0, 1, 2, 3, 4}));
  ScrollTop(*list, 125);
  EXPECT_EQ(list->viewStartIndex(), 1);

  // With no items per line there is nothing to lay out, so the entries go although the count is
  // still 100.
  list->set_staticNum(0);
  EXPECT_EQ(list->visibleItemNum(), 0);
  EXPECT_FALSE(list->GetItems(0));
  list->set_staticNum(1);
  // With no height and no spacing the step is 0, from which no line count can be worked out. The
  // list has to give up its entries, not divide by it.
  tp->set_size({200, 0});
  list->RefreshItemNum();
  EXPECT_EQ(list->visibleItemNum(), 0);
}

TEST_F(Lists, ListenersSeeTheCurrentRangeAndMayChangeTheList) {
  const Ref<MList> list = Make({10, 10, 200, 100}, {200, 20});
  std::vector<bool> seen;
  onBind = [&](UiItemEvtData& evt) {
    const Ref<MListEntry> entry = list->GetItems(evt.itemIndex);
    // Checked before the list shrinks below, so index 2 is still in range when it is looked up.
    seen.push_back(entry && entry->At(0) == evt.items[0]);
    if (evt.itemIndex == 2) list->set_itemNum(1);  // shrinks the list under the pass that raised this
  };
  list->set_itemNum(30);
  // Six entries fit, but only 0, 1 and 2 are bound before the nested change, which then binds 0
  // again. Had the outer pass gone on to 3, its lookup would have added a false.
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(list->visibleItemNum(), 1);
  EXPECT_FALSE(list->GetItems(2));
  EXPECT_EQ(LiveIndices(*list), (std::vector<int>{0}));
}

TEST_F(Lists, AMissingTemplateLeavesAGapInEachEntryThatNothingBinds) {
  Build({10, 10, 200, 100}, {200, 0});
  tp = Template("Back", {200, 20});
  const Ref<MListItem> front = Template("Front", {200, 20});
  const Ref<MList> list = Listened(frame->AddComponent<MList>());
  ASSERT_EQ(list->m_itemTps.size(), 2u);
  // The list collected two templates and still has two slots per entry, so slot 1 stays empty
  // while slot 0 is made and bound as usual.
  front->node().DestroyNow();
  list->set_itemNum(3);
  EXPECT_EQ(list->visibleItemNum(), 3);
  EXPECT_TRUE(list->GetItem(2, 0));
  EXPECT_FALSE(list->GetItem(2, 1));
  EXPECT_EQ(bound, (std::vector<int>{0, 1, 2}));
  if constexpr (kIsDebugBuild) {
    // The missing template's text, which is empty, ends the line.
    EXPECT_GT(log.Count("CreateItem tp is null "), 0);
    // Cleared so that the message expected here does not fail the fixture's final check of the
    // log.
    log.Clear();
  }
}

TEST_F(Lists, FreedEntriesWaitHiddenAndComeBackUnbound) {
  const Ref<MList> list = Make({10, 10, 200, 100}, {200, 20});
  list->set_itemNum(30);
  // The view of 100 holds five lines of 20 and the list keeps one more, so this is the entry of
  // index 5.
  const Ref<MListItem> last = list->GetVisibleItem(list->visibleItemNum() - 1, 0);
  list->set_itemNum(2);
  EXPECT_FALSE(last->alphaVisible());
  // One template and six entries: the four that were freed stay under the content, hidden, for
  // reuse.
  EXPECT_EQ(content->childCount(), 1 + 6);
  onBind = [&](UiItemEvtData& evt) {
    if (evt.items[0] == last) {
      // An entry has to be shown again before its event is raised, so that a listener never works
      // on a hidden one.
      EXPECT_TRUE(last->alphaVisible());
    }
  };
  list->set_itemNum(30);
  EXPECT_EQ(content->childCount(), 1 + 6);
  EXPECT_TRUE(last->alphaVisible());

  list->set_itemNum(0);
  // The release gives up the waiting entries too. The count is read after frames have run, and the
  // template alone remains.
  list->Release();
  RunFrames();
  EXPECT_EQ(content->childCount(), 1);
}

TEST_F(Lists, ACopyOfABoundListStartsUnboundAndBindsEntriesOfItsOwn) {
  const Ref<MList> list = Make({10, 10, 200, 100}, {200, 20});
  list->set_itemNum(30);
  list->set_itemNum(2);  // four entries wait freed
  list->set_itemNum(30);
  const Ref<MList> copy = Cast<MList>(list->CloneUI(Ref<UI::MUI::MUIBase>(panel)));
  ASSERT_TRUE(copy);
  Engine::Node& copied = copy->uScrollRect()->content()->node();
  const auto liveParts = [&] {
    int count = 0;
    // Hidden parts are included, and released ones are left out even while their nodes still stand
    // in the tree.
    for (const Ref<MListItem>& item : copied.GetComponentsInChildren<MListItem>(true)) count += !item->isReleased();
    return count;
  };
  EXPECT_EQ(liveParts(), 1) << "its template only";
  EXPECT_EQ(copy->itemNum(), 0);
  EXPECT_EQ(copy->visibleItemNum(), 0);
  // A copy that had kept the source's entries or its freed ones would end with more than the
  // template and six parts.
  copy->set_itemNum(30);
  EXPECT_EQ(copy->visibleItemNum(), 6);
  EXPECT_EQ(liveParts(), 1 + 6);
  EXPECT_EQ(LiveIndices(*list), LiveIndices(*copy));
  EXPECT_EQ(content->childCount(), 1 + 6) << "the original keeps its own";
}

TEST_F(Lists, ABagOfAThousandScrollsOnAfterAFlingClippedAndWithoutBlankRows) {
  const Ref<MList> list = Make({20, 20, 150, 150}, {30, 30});
  list->set_staticNum(5);
  list->set_itemNum(1000);
  RunFrames(2);
  Shoot("bag_top");
  EXPECT_EQ(bar->value(), 1);

  // A fling: three quick steps up, then let go.
  Press({90, 40});
  RunFrames();
  // Each move gets a frame of its own, so the drag has a speed when it is let go; moves of 30, 40
  // and 40 scroll the content up.
  for (const float y : {70.f, 110.f, 150.f}) Move({90, y}), RunFrames();
  Release({90, 150});
  RunFrames();
  const float released = Engine::RectTransform::Of(*content).anchoredPosition().y;
  RunFrames(10);
  Shoot("bag_gliding");
  const float glided = Engine::RectTransform::Of(*content).anchoredPosition().y;
  // The content has to travel on by more than 30 units with no pointer down.
  EXPECT_GT(glided, released + 30);
  EXPECT_LT(bar->value(), 0.99f);
  EXPECT_GT(bar->value(), 0.f);

  // Every pixel of the viewport shows a cell; none shows outside it.
  const Color viewportColor = viewport->GetComponent<Engine::Image>()->color();
  // The samples stay one pixel inside the viewport, which spans 20 to 170 both ways. Bare viewport
  // colour would mean that a line was missing during the glide.
  for (int y = 21; y < 170; y += 3) {
    for (int x = 21; x < 170; x += 7) ASSERT_NE(Pixel(x, y), viewportColor) << x << ", " << y;
  }
  for (int x = 21; x < 170; x += 7) {
    // The sixth line makes the entries taller than the view, so the strips just above and below it
    // show that they are clipped.
    EXPECT_EQ(Pixel(x, 175), Color::black);
    EXPECT_EQ(Pixel(x, 15), Color::black);
  }
  // Each shown cell has the colour of the index it shows.
  const int first = list->viewStartIndex();
  // The second shown line is sampled because the first may be partly scrolled away. An entry's
  // pivot is its top left corner, so 15 right and 15 down is the centre of a 30 by 30 cell.
  const Vector2 screen = Screen(list->GetItem(first + 5, 0)->node());
  EXPECT_EQ(Pixel(int(screen.x) + 15, int(screen.y) - 15), ColorOf(first + 5));
  EXPECT_EQ(list->visibleItemNum(), 5 * 6);
}

TEST_F(Lists, ADragThatStartsOnAButtonScrollsWithoutClicking) {
  Build({20, 20, 150, 150}, {150, 0});
  tp = Template("Cell", {150, 40});
  // The button is part of the template, so it must be complete before the list clones entries from
  // it.
  const Ref<Engine::Node> face = AddBox({10, 5, 130, 30}, &tp->node(), Color::white);
  face->AddComponent<UI::UControl::UButton>();
  face->AddComponent<UI::MUI::MButton>();
  const Ref<MList> list = Listened(frame->AddComponent<MList>());
  int clicks = 0;
  onBind = [&](UiItemEvtData& evt) {
    const Ref<UI::MUI::MButton> button = evt.items[0]->node().GetChild(0).GetComponent<UI::MUI::MButton>();
    button->AddEventListener(UiEvtEnum::Click, [&clicks](const Ref<UiEvtDataBase>&, const Any&) { ++clicks; });
  };
  list->set_itemNum(50);
  RunFrames(2);

  // The viewport's top is at 170 and a cell is 40 high, so y 150 is the middle of the first cell,
  // on its button.
  Press({90, 150});
  RunFrames();
  for (const float y : {155.f, 165.f, 175.f, 185.f}) Move({90, y}), RunFrames();
  Release({90, 185});
  RunFrames(2);
  Shoot("drag_from_button");
  EXPECT_GT(Engine::RectTransform::Of(*content).anchoredPosition().y, 20);
  EXPECT_EQ(clicks, 0);
  // The glide is stopped so that the tap meets a list at rest and counts as a click, not as part
  // of a scroll.
  control->StopGliding();
  RunFrames();
  Tap({90, 100});
  RunFrames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Lists, ItemsClonedWhileTheirSkinLoadsShowItOnceLoaded) {
  // The test keeps hold of the bundle so that it can finish the load by hand after the entries
  // have been cloned.
  const auto bundle = Cast<UiTest::ManualBundle>(IU::resMgr->GetBundleByUrl("ui/bag", ""));
  Build({20, 20, 150, 150}, {150, 0});
  tp = Template("Cell", {150, 30});
  const Ref<UI::MUI::MImage> icon = AddBox({5, 5, 20, 20}, &tp->node())->AddComponent<UI::MUI::MImage>();
  icon->set_imgUrl("ui/bag/gem.png");
  // The case rests on the template still loading at this point; with the image already there, the
  // clones would have nothing to wait for.
  ASSERT_TRUE(icon->isLoading());
  const Ref<MList> list = Listened(frame->AddComponent<MList>());
  list->set_itemNum(20);
  RunFrames();

  const Ref<Engine::Texture2D> gem = New<Engine::Texture2D>(4, 4);
  gem->SetPixels(std::vector<Color>(16, Color::blue));
  gem->Apply();
  // The asset has to be in the bundle before the load completes; its key is the file name without
  // folder or extension.
  bundle->assets["gem"] = gem;
  bundle->CompleteLoad(false);
  RunFrames(2);
  Shoot("bag_skins_loaded");
  for (int i = 0; i < list->visibleItemNum(); ++i) {
    const Ref<UI::MUI::MImage> clone = list->GetVisibleItem(i, 0)->node().GetChild(0).GetComponent<UI::MUI::MImage>();
    EXPECT_TRUE(clone->isLoadSuc()) << i;
  }
  // The first cell covers y 140 to 170 and its icon 145 to 165, so 155 is the icon's middle; the
  // second icon is one step of 30 lower.
  EXPECT_EQ(Pixel(35, 155), Color::blue);
  EXPECT_EQ(Pixel(35, 125), Color::blue);
}

// One growth direction, with a name that serves both the screenshot and the test's own name.
struct Jump {
  Direction direction;
  const char* name;
};

struct ListJumps : Lists, testing::WithParamInterface<Jump> {};

TEST_P(ListJumps, SetIndexVisibleBringsTheItemIntoViewAndLeavesOneInViewAlone) {
  const Jump jump = GetParam();
  const bool vertical = UI::MUI::ListLayout::AxisOf(jump.direction) == UI::MUI::MList::Axis::Vertical;
  Build({20, 20, 150, 150}, {150, 150});
  Engine::RectTransform& rect = Engine::RectTransform::Of(*content);
  // The content hangs from the side that the list grows from.
  const Vector2 corner = jump.direction == Direction::RightToLeft   ? Vector2(1, 1)
                         : jump.direction == Direction::BottomToTop ? Vector2(0, 0)
                                                                    : Vector2(0, 1);
  // Anchors and pivot share the corner, so the content keeps its starting edge when the list sets
  // its length.
  rect.set_anchorMin(corner), rect.set_anchorMax(corner), rect.set_pivot(corner);
  control->horizontal = !vertical;
  control->vertical = vertical;
  tp = Template("Cell", {30, 30});
  const Ref<MList> list = Listened(frame->AddComponent<MList>());
  list->set_direction(jump.direction);
  list->set_staticNum(5);
  list->set_itemNum(200);
  RunFrames();

  bound.clear();
  // The first view shows items 0 to 24, so 7 is already in sight and nothing moves. The indices -1
  // and 200 lie outside the data and are ignored.
  list->SetIndexVisible(7);
  EXPECT_TRUE(bound.empty());
  list->SetIndexVisible(-1);
  list->SetIndexVisible(200);
  EXPECT_TRUE(bound.empty());

  list->SetIndexVisible(123);
  RunFrames(2);
  Shoot(std::string("jump_") + jump.name);
  ASSERT_TRUE(list->GetItems(123));
  // The item's line starts at the viewport's leading edge.
  const Engine::Node& item = list->GetItem(123, 0)->node();
  const Rect shown(20, 20, 150, 150);
  const Vector2 at = Screen(item);
  // An entry's pivot is on the side that the list grows from, so its screen position gives the
  // edge to compare.
  switch (jump.direction) {
    case Direction::TopToBottom:
      EXPECT_NEAR(at.y, shown.yMax(), 0.01f);
      break;
    case Direction::BottomToTop:
      EXPECT_NEAR(at.y, shown.yMin(), 0.01f);
      break;
    case Direction::LeftToRight:
      EXPECT_NEAR(at.x, shown.xMin(), 0.01f);
      break;
    case Direction::RightToLeft:
      EXPECT_NEAR(at.x, shown.xMax(), 0.01f);
      break;
  }
  // The old range 0 to 29 and the new one, 120 to 149, share no index, so each entry is bound
  // exactly once.
  EXPECT_EQ(bound.size(), size_t(list->visibleItemNum()));
  // Steps from the pivot to the middle of the cell: a pivot of (0, 1) gives (0.5, -0.5) * 30 =
  // (15, -15).
  const Vector2 centre = Screen(item) + Vector2::Scale(Vector2(0.5f, 0.5f) - list->GetItem(123, 0)->pivot(), {30, 30});
  EXPECT_EQ(Pixel(int(centre.x), int(centre.y)), ColorOf(123));

  // The last item goes only as far as the content's far edge allows.
  list->SetIndexVisible(199);
  RunFrames(2);
  ASSERT_TRUE(list->GetItems(199));
  EXPECT_EQ(list->viewStartIndex() + list->visibleItemNum(), 200);
}

INSTANTIATE_TEST_SUITE_P(Directions, ListJumps,
                         testing::Values(Jump{Direction::TopToBottom, "TopToBottom"},
                                         Jump{Direction::BottomToTop, "BottomToTop"},
                                         Jump{Direction::LeftToRight, "LeftToRight"},
                                         Jump{Direction::RightToLeft, "RightToLeft"}),
                         [](const testing::TestParamInfo<Jump>& info) { return info.param.name; });

}  // namespace
