/*
 * Checks a menu that does not scroll: it makes an entry for every item, rounds the last line up to
 * a full one and sizes itself to fit. The fixture builds a node with a template child, adds the
 * menu and notes each bound index, and the tests then change the item count and compare events,
 * child counts and pixels. Entries that a smaller count frees are hidden and kept for reuse up to
 * a limit.
 */
#include "ui/widgets/scroll/m_menu.h"

#include <gtest/gtest.h>

#include "skin_widgets.h"
#include "support/test_canvas.h"
#include "ui/framework/core/iu.h"

namespace {

using UI::MUI::MListItem;
using UI::MUI::MMenu;
using UI::UiEvent::UiEvtDataBase;
using UI::UiEvent::UiEvtEnum;
using UI::UiEvent::UiItemEvtData;

/// Neighbours differ across a line by green and blue, and down the lines by red; exact in 8 bits.
Color ColorOf(int index) {
  // The colours repeat every four indices. Index 5 has no red and full green and blue; index 7 has
  // the same green and blue with red at 102.
  const float shade = index % 2 ? 1.f : 153 / 255.f;
  return {index / 2 % 2 ? 102 / 255.f : 0.f, shade, shade};
}

struct Menus : testing::Test, TestCanvas {
  Menus() : TestCanvas(Engine::Options::Display::Offscreen, 200, 200) {
    IU::InstMgrs();
    IU::resMgr = New<UiTest::ManualResMgr>();
  }
  ~Menus() override { EXPECT_EQ(log.Errors(), ""); }

  /// A menu hanging from (20, 180) with one `cell` template, whose entries are coloured as they are bound.
  Ref<MMenu> Make(const Vector2& cell, int perLine) {
    const Ref<Engine::Node> node = AddBox({0, 0, 0, 0}, nullptr, Color(0.2f, 0.2f, 0.2f));
    Engine::RectTransform::Of(*node).Place({0, 0}, {20, 180}, {0, 0});
    // With the pivot at the top left, the menu grows right and down from its place when it sets
    // its own size.
    Engine::RectTransform::Of(*node).set_pivot({0, 1});
    // The template is a child of the node before the menu is added, so the menu can find it.
    AddBox({0, 0, cell.x, cell.y}, node, Color::white)->AddComponent<MListItem>();
    const Ref<MMenu> menu = node->AddComponent<MMenu>();
    menu->m_staticNum = perLine;
    menu->AddEventListener(UiEvtEnum::ItemIndexChange, [this](const Ref<UiEvtDataBase>& evt, const Any&) {
      const auto item = Cast<UiItemEvtData>(evt);
      bound.push_back(item->itemIndex);
      item->items[0]->node().GetComponent<Engine::Image>()->set_color(ColorOf(item->itemIndex));
    });
    menu->AddEventListener(UiEvtEnum::ItemNumChange, [this](const Ref<UiEvtDataBase>&, const Any&) { ++counts; });
    return menu;
  }

  std::vector<int> bound;
  int counts = 0;
};

TEST_F(Menus, AMenuSizesItselfAndFillsItsLastLine) {
  const Ref<MMenu> menu = Make({80, 40}, 2);
  EXPECT_FALSE(menu->m_itemTemplate.Lock()->alphaVisible());
  menu->set_itemNum(5);
  RunFrames();
  Shoot("menu_five");
  // Five items at two per line need three lines: 2 * 80 by 3 * 40. The last line is filled, so
  // index 5 is bound although the count is 5, and a listener has to cope with an index past its
  // data.
  EXPECT_EQ(menu->size(), Vector2(160, 120));
  EXPECT_EQ(menu->visibleItemNum(), 6);
  EXPECT_EQ(bound, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(menu->GetItem(5, 0)->anchoredPosition(), Vector2(80, -80));
  // Entry 5 covers x 100 to 180 and y 60 to 100, so a gap would show the menu's grey here.
  EXPECT_EQ(Pixel(140, 70), ColorOf(5));  // in the filled last line

  bound.clear();
  menu->set_itemNum(5);
  EXPECT_TRUE(bound.empty());
  menu->set_itemNum(8);
  RunFrames();
  Shoot("menu_eight");
  EXPECT_EQ(menu->size(), Vector2(160, 160));
  // A new count binds every entry again, not just the two that were added.
  EXPECT_EQ(bound, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Pixel(140, 30), ColorOf(7));
  EXPECT_EQ(menu->viewStartIndex(), 0);
  // All entries are in view, so the call moves nothing and the first one stays at the origin.
  menu->SetIndexVisible(7);
  EXPECT_EQ(menu->GetItems(0)->At(0)->anchoredPosition(), Vector2(0, 0));
  EXPECT_FALSE(menu->GetItems(8));
  EXPECT_FALSE(menu->GetItem(0, 1));
}

TEST_F(Menus, FreedEntriesAreCachedUpToTheLimitAndDestroyedBeyondIt) {
  const Ref<MMenu> menu = Make({40, 20}, 1);
  Engine::Node& node = menu->node();
  menu->set_itemNum(20);
  EXPECT_EQ(node.childCount(), 1 + 20);
  // Removed from the end: 19 down to 4 are cached, 3 and 2 destroyed.
  const Ref<MListItem> kept = menu->GetItem(19, 0);
  const Ref<MListItem> gone = menu->GetItem(2, 0);
  counts = 0;
  menu->set_itemNum(2);
  RunFrames();
  EXPECT_EQ(counts, 1);
  // The template, the two entries in use and the 16 cached ones. A Ref to a destroyed entry tests
  // false, which tells gone from kept.
  EXPECT_EQ(node.childCount(), 1 + 2 + 16);
  EXPECT_FALSE(gone);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(kept->alphaVisible());
  EXPECT_EQ(kept->itemIndex, -1);

  // Two entries are in use, 16 come back from the cache and two are made anew, which gives 20
  // again.
  menu->set_itemNum(20);
  RunFrames();
  EXPECT_EQ(node.childCount(), 1 + 20);
  EXPECT_TRUE(kept->alphaVisible());
}

TEST_F(Menus, AMenuWithoutATemplateOrAStepMakesNoEntries) {
  const Ref<Engine::Node> node = AddBox({0, 0, 10, 10});
  const Ref<MMenu> empty = node->AddComponent<MMenu>();
  empty->set_itemNum(3);
  EXPECT_EQ(empty->visibleItemNum(), 0);
  EXPECT_EQ(empty->GetmItemTpsName(0), "");

  // A template without height gives no step to count lines by, so no entries are made.
  const Ref<MMenu> flat = Make({40, 0}, 1);
  flat->set_itemNum(3);
  EXPECT_EQ(flat->visibleItemNum(), 0);
  // A quotient a little over a whole number in floats still makes whole lines.
  const Ref<MMenu> tall = Make({30, 21.7f}, 1);
  tall->set_itemNum(3);
  EXPECT_EQ(tall->visibleItemNum(), 3);
}

TEST_F(Menus, ACopyOfAFilledMenuStartsEmptyAndFillsWithEntriesOfItsOwn) {
  const Ref<MMenu> menu = Make({80, 40}, 2);
  menu->set_itemNum(5);
  const Ref<MMenu> copy = Cast<MMenu>(menu->CloneUI(Ref<Engine::Node>(root)));
  ASSERT_TRUE(copy);
  const auto liveParts = [&] {
    int count = 0;
    for (const Ref<MListItem>& item : copy->node().GetComponentsInChildren<MListItem>(true))
      count += !item->isReleased();
    return count;
  };
  EXPECT_EQ(liveParts(), 1) << "its template only";
  copy->set_itemNum(5);
  // The copy fills its last line as the source does, and the source keeps its six entries.
  EXPECT_EQ(copy->visibleItemNum(), 6);
  EXPECT_EQ(liveParts(), 1 + 6);
  EXPECT_EQ(menu->visibleItemNum(), 6);
}

}  // namespace
