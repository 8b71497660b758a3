/*
 * Drives grouped toggles by clicks on a 200 by 60 offscreen canvas and by setter calls, then
 * checks the toggles' own state, the group's record and the drawn pixels against each other. The
 * fixture builds a group whose index-change events land in `changes`, while the tabs made by `Tab`
 * add their key to `values` when their value changes. Tests clear these lists after their setup,
 * so that only the step under test is counted.
 */
#include <gtest/gtest.h>

#include "skin_widgets.h"
#include "support/test_canvas.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_util.h"
#include "ui/framework/graphic/u_toggle.h"
#include "ui/widgets/selectable/m_toggle.h"

namespace {

using namespace TestInput;
using UI::MUI::MImage;
using UI::MUI::MToggle;
using UI::MUI::MToggleGroup;
using UI::UiEvent::UiEvtDataBase;
using UI::UiEvent::UiEvtEnum;
using UI::UiEvent::UiToggleEvtData;

struct Toggles : testing::Test, TestCanvas {
  Toggles() : TestCanvas(Engine::Options::Display::Offscreen, 200, 60) {
    IU::InstMgrs();
    IU::resMgr = New<UiTest::ManualResMgr>();
    group = AddBox({0, 0, 200, 60}, nullptr, Color::black)->AddComponent<MToggleGroup>();
    group->AddEventListener(UiEvtEnum::ItemIndexChange, [this](const Ref<UiEvtDataBase>& evt, const Any&) {
      // An event with an empty flag is stored as "-", which keeps "reported that none is active"
      // apart from "reported nothing".
      const auto record = Cast<UiToggleEvtData>(evt);
      changes.push_back(record->flag.empty() ? "-" : record->flag);
    });
  }
  // Fails a test that logged errors even when its own expectations held.
  ~Toggles() override { EXPECT_EQ(log.Errors(), ""); }

  /// A grouped tab at x, a square that shows its on look in its `Selected` widgets.
  Ref<MToggle> Tab(const std::string& key, float x) {
    const Ref<Engine::Node> box = AddBox({x, 10, 40, 40}, &group->node(), Color(0.3f, 0.3f, 0.3f));
    // For x = 80 this covers 90 to 110 across and 20 to 40 down, so the pixel tests sample its
    // centre at (100, 30), while the click at (84, 14) hits only the box around it.
    const Ref<MImage> look = AddBox({x + 10, 20, 20, 20}, &group->node(), Color::green)->AddComponent<MImage>();
    box->AddComponent<UI::UControl::UToggle>();
    const Ref<MToggle> toggle = box->AddComponent<MToggle>();
    // Set after the creation hook hid the (then empty) lists, as a template would have it: hidden until on.
    toggle->SetStateUI(UI::MUI::MSelectable::MSelectionState::Selected, {look});
    look->set_visible(false);
    toggle->OnMStateChange();
    // The key is written before the group, so the toggle joins under the key the group will look
    // it up by.
    toggle->set_flagInGroup(key);
    toggle->set_group(group);
    // Subscribed last, so the writes above leave nothing in `values`; `key` is captured by value
    // because the listener outlives this call.
    toggle->AddEventListener(UiEvtEnum::ValueChange,
                             [this, key](const Ref<UiEvtDataBase>&, const Any&) { values.push_back(key); });
    return toggle;
  }
  void ClickAt(const Vector2& at) {
    Click(at);
    RunFrames(3);
  }

  Ref<MToggleGroup> group;
  std::vector<std::string> changes;
  std::vector<std::string> values;
};

TEST_F(Toggles, TabsKeepOneOnAndObeyAVeto) {
  const Ref<MToggle> a = Tab("a", 10), b = Tab("b", 80), c = Tab("c", 150);
  a->set_isOn(true);
  changes.clear(), values.clear();
  RunFrames(2);

  ClickAt({84, 14});
  Shoot("tabs_b_on");
  EXPECT_EQ(Pixel(100, 30), Color::green);
  EXPECT_NE(Pixel(30, 30), Color::green);
  EXPECT_NE(Pixel(170, 30), Color::green);
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  EXPECT_FALSE(c->isOn());
  EXPECT_EQ(group->ActiveToggle(), b);
  EXPECT_EQ(changes, (std::vector<std::string>{"b"}));
  // Searched rather than compared whole: how many value events come, and in which order, is left
  // open.
  EXPECT_NE(std::find(values.begin(), values.end(), "a"), values.end());
  EXPECT_NE(std::find(values.begin(), values.end(), "b"), values.end());

  // The on tab cannot be clicked off; a veto refuses the click; a script write is not vetoed.
  ClickAt({84, 14});
  EXPECT_TRUE(b->isOn());
  // Returning false refuses the change, so the click on `c` must leave `b` on.
  group->SetCheckFunc(
      [](const Ref<MToggleGroup>&, const Ref<MToggle>& t, const Any&) { return t->flagInGroup() != "c"; });
  ClickAt({154, 14});
  Shoot("tabs_veto");
  EXPECT_NE(Pixel(170, 30), Color::green);
  EXPECT_FALSE(c->isOn());
  EXPECT_TRUE(b->isOn());
  c->set_isOn(true);
  EXPECT_TRUE(c->isOn());
  EXPECT_FALSE(b->isOn());

  changes.clear();
  // `c` is already the active one, so naming it again reports nothing. A key no member has turns
  // the group off and reports once, with an empty flag.
  group->SetActiveToggleFlag("c");
  EXPECT_TRUE(changes.empty());
  group->set_ActiveToggleFlag("nobody");
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"-"}));
}

TEST_F(Toggles, WithSwitchOffTheOnTabTurnsOffAndLeavesNoneActive) {
  const Ref<MToggle> a = Tab("a", 10);
  Tab("b", 80);
  group->set_allowSwitchOff(true);
  a->set_isOn(true);
  changes.clear();
  a->set_isOn(false);
  EXPECT_FALSE(a->isOn());
  EXPECT_FALSE(group->ActiveToggle());
  EXPECT_EQ(changes, (std::vector<std::string>{"-"}));
}

TEST_F(Toggles, MembershipFollowsGroupWritesReleasesAndDuplicateKeys) {
  const Ref<MToggle> a = Tab("a", 10);
  // A clone with the same key is refused and, leaving, does not evict the holder.
  const Ref<MToggle> twin = Tab("a", 80);
  EXPECT_EQ(group->GetToggleByFlag("a"), a);
  twin->set_group(nullptr);
  EXPECT_EQ(group->GetToggleByFlag("a"), a);

  const Ref<MToggleGroup> other = AddBox({0, 0, 1, 1})->AddComponent<MToggleGroup>();
  // Turned on before the move, `a` takes its on state along: the new group adopts it as active and
  // the old one forgets the key.
  a->set_isOn(true);
  a->set_group(other);
  EXPECT_FALSE(group->GetToggleByFlag("a"));
  EXPECT_EQ(other->GetToggleByFlag("a"), a);
  EXPECT_EQ(other->ActiveToggle(), a);

  a->Release();
  EXPECT_FALSE(other->GetToggleByFlag("a"));
  EXPECT_FALSE(a->group());
}

TEST_F(Toggles, ARepeatedCreationHookSubscribesOnceAndEditorModeKeepsTheGroupOut) {
  const Ref<MToggle> a = Tab("a", 10);
  a->TryAwakeUI();
  values.clear();
  // Written on the underlying control, so the change reaches the widget through its subscription;
  // a second subscription would list "a" twice.
  a->uToggle()->set_isOn(true);
  EXPECT_EQ(values, (std::vector<std::string>{"a"}));

  const Ref<MToggle> b = Tab("b", 80);
  // A static flag shared by all tests, so it must be put back before this one ends. While it is
  // set, turning `b` on does not turn `a` off.
  UI::UIUtil::MUI_EDITOR = true;
  b->set_isOn(true);
  UI::UIUtil::MUI_EDITOR = false;
  EXPECT_TRUE(a->isOn());
}

TEST_F(Toggles, TheCheckMarkTakesTheToggleSkinWithItsSuffixUnlessItHasOne) {
  const Ref<MToggle> a = Tab("a", 10), b = Tab("b", 80);
  const Ref<MImage> check = AddBox({0, 0, 5, 5}, &a->node())->AddComponent<MImage>();
  a->uToggle()->set_checkGraphic(check->uImage());
  // The suffix goes before the extension: `box.png` gives `box_ck.png`. The check graphic is bound
  // first, so there is a mark to pass the skin to.
  a->set_uiSkin("ui/tg/box.png");
  EXPECT_EQ(a->mCheckMark(), check);
  EXPECT_EQ(check->uiSkin(), "ui/tg/box_ck.png");

  const Ref<MImage> own = AddBox({0, 0, 5, 5}, &b->node())->AddComponent<MImage>();
  own->set_uiSkin("ui/tg/mine.png");
  b->uToggle()->set_checkGraphic(own->uImage());
  b->set_uiSkin("ui/tg/box.png");
  EXPECT_EQ(own->uiSkin(), "ui/tg/mine.png");
}

}  // namespace
