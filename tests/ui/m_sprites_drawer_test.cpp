#include "ui/widgets/number/m_sprites_drawer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "digit_atlas.h"
#include "engine/controls/graphics/shadow.h"
#include "support/test_canvas.h"
#include "ui/framework/core/g_update_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/widgets/container/m_con.h"
#include "ui/widgets/number/m_scroll_number.h"

namespace {

using UI::MUI::MSpritesDrawer;
using UI::UControl::UDrawer;
using UI::UiEvent::UiEvtDataBase;
using UI::UiEvent::UiEvtEnum;
using UIEditor::MUI::MScrollNumber;
using Anchor = MSpritesDrawer::Anchor;
using Digit = MSpritesDrawer::Digit;
using Layout = MSpritesDrawer::LayoutType;

/// A rolling number whose frames the test gives.
class SteppedNumber : public MScrollNumber {
 public:
  void Step(float seconds) { Advance(seconds); }
};

/// The figures of `MakeDigitAtlas`. Widgets sit in a plain container that counts what reaches it.
struct SpriteStrings : testing::Test, TestCanvas {
  SpriteStrings() : TestCanvas(Engine::Options::Display::Offscreen, 200, 200) {
    IU::InstMgrs();
    IU::gUpdateMgr->StartUpdate();
    IU::resMgr = New<UiTest::ManualResMgr>();
    bundle = UiTest::MakeDigitAtlas(*sheet);
    const Ref<Engine::Node> box = New<Engine::Node>("Box", *root);
    Engine::RectTransform::Of(*box).Place(Vector2::zero, Vector2::zero, {200, 200});
    parent = box->AddComponent<UI::MUI::MCon>();
    parent->AddEventListener(UiEvtEnum::complete, [this](const Ref<UiEvtDataBase>&, const Any&) { ++bubbled; });
  }
  ~SpriteStrings() override { IU::ReleaseCallbacks(); }

  /// A widget of type `T` on a drawer centred at (100, 100), skinned with the atlas unless `skin` is empty.
  template <class T = MSpritesDrawer>
  Ref<T> Make(const std::string& skin = "ui/num/d0.png") {
    const Ref<T> widget = Add<UDrawer>({100, 100, 0, 0}, &parent->node())->node().template AddComponent<T>();
    widget->rectTransorm().set_pivot({0.5f, 0.5f});
    widget->set_prefix("d");
    if (!skin.empty()) widget->set_uiSkin(skin);
    return widget;
  }
  static std::string Names(const MSpritesDrawer& drawer) {
    std::string all;
    for (const std::string& name : drawer.contents()) all += (all.empty() ? "" : " ") + name;
    return all;
  }
  /// Corner `k` of quad `i`.
  static Vector2 Corner(const MSpritesDrawer& drawer, int i, int k) {
    return drawer.uDrawer()->items()[static_cast<size_t>(i)]->pt4Pos()[static_cast<size_t>(k)];
  }
  static int Quads(const MSpritesDrawer& drawer) { return drawer.uDrawer()->itemNum(); }

  const Ref<Engine::Texture2D> sheet = New<Engine::Texture2D>(128, 64);
  Ref<UiTest::ManualBundle> bundle;
  Ref<UI::MUI::MCon> parent;
  int bubbled = 0;
};

TEST_F(SpriteStrings, CharactersOrGroupsOfThemNameTheSprites) {
  const Ref<MSpritesDrawer> drawer = Make();
  struct Case {
    std::string prefix, content;
    Digit digit;
    std::string names;
  };
  for (const Case& c :
       {Case{"d", "1234", Digit::One, "d1 d2 d3 d4"}, Case{"d", "1234", Digit::Three, "d123 d4"},
        Case{"d", "007", Digit::Three, "d7"}, Case{"d", "000", Digit::Three, "d0"},
        Case{"d", "0512", Digit::Two, "d5 d12"}, Case{"d", "0000", Digit::Two, "d0 d0"},
        Case{"s", "金币9", Digit::One, "s金 s币 s9"}, Case{"", "12", Digit::One, ""}, Case{"d", "", Digit::Two, ""}}) {
    drawer->set_digit(c.digit);
    drawer->set_prefix(c.prefix);
    drawer->set_content(c.content);
    EXPECT_EQ(Names(*drawer), c.names) << c.prefix << " " << c.content;
  }
  EXPECT_THROW(drawer->set_digit(static_cast<Digit>(0)), OutOfRange);
  EXPECT_EQ(drawer->digit(), Digit::Two);
}

TEST_F(SpriteStrings, TheRowSpacesItsSpritesAboutThePivotAndAlignsThemByTheAnchor) {
  const Ref<MSpritesDrawer> drawer = Make();
  drawer->set_padding(2);
  drawer->set_content("123");
  EXPECT_FLOAT_EQ(drawer->totalWidth(), 64.f);
  ASSERT_EQ(Quads(*drawer), 3);
  EXPECT_EQ(Corner(*drawer, 0, 0).x, 0.f) << "left alignment starts at the pivot";
  drawer->set_alignment(MSpritesDrawer::Alignment::Center);
  EXPECT_EQ(Quads(*drawer), 3) << "the same sprites, moved";
  EXPECT_EQ(Corner(*drawer, 0, 0).x, -32.f);
  EXPECT_EQ(Corner(*drawer, 1, 0).x, -20.f);
  EXPECT_EQ(Corner(*drawer, 2, 2).x, 32.f);
  RunFrames(2);
  EXPECT_EQ(Pixel(70, 100), Color::green);
  EXPECT_EQ(Pixel(90, 100), Color::blue);
  EXPECT_EQ(Pixel(120, 100), Color::white);

  struct Case {
    Anchor anchor;
    float tops[2], bottoms[2];
  };
  drawer->set_content("12");
  for (const Case& c : {Case{Anchor::Top, {20, 20}, {0, -20}}, Case{Anchor::Center, {10, 20}, {-10, -20}},
                        Case{Anchor::Bottom, {0, 20}, {-20, -20}}}) {
    drawer->set_spriteAlignment(c.anchor);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Corner(*drawer, i, 1).y, c.tops[i]) << static_cast<int>(c.anchor) << " " << i;
      EXPECT_EQ(Corner(*drawer, i, 0).y, c.bottoms[i]) << static_cast<int>(c.anchor) << " " << i;
    }
  }
}

TEST_F(SpriteStrings, AMissingSpriteIsLoggedAndLeftOutButItsGapCounts) {
  const Ref<MSpritesDrawer> drawer = Make();
  drawer->set_padding(5);
  drawer->set_content("1x1");
  EXPECT_EQ(Quads(*drawer), 2);
  EXPECT_FLOAT_EQ(drawer->totalWidth(), 30.f);
  EXPECT_NE(log.Errors().find("MSpritesDrawer spriteData == null dx"), std::string::npos);
  log.Clear();

  const Ref<List<std::string>> names = New<List<std::string>>();
  for (const char* name : {"d4", "d5", "d6"}) names->Add(name);
  drawer->set_contentArray(names);
  EXPECT_EQ(Names(*drawer), "d4 d5 d6") << "ready names take no prefix";
  EXPECT_EQ(drawer->content(), "1x1");
  drawer->set_contentArray(nullptr);
  EXPECT_EQ(Quads(*drawer), 3);
}

TEST_F(SpriteStrings, ContentBeforeTheSkinIsDrawnWhenItArrivesAndRedrawsReuseTheirRecords) {
  const Ref<MSpritesDrawer> drawer = Make("");
  drawer->set_content("45");
  EXPECT_EQ(Quads(*drawer), 0);
  drawer->set_uiSkin("ui/num/d0.png");
  EXPECT_EQ(Quads(*drawer), 2);

  drawer->set_content("100");
  const int pooled = UI::UControl::DrawerData::pool().count();
  for (int i = 100; i < 150; ++i) drawer->set_content(std::to_string(i));
  EXPECT_EQ(UI::UControl::DrawerData::pool().count(), pooled) << "a redrawn number takes no new records";
  drawer->Release();
  EXPECT_EQ(Names(*drawer), "");
}

TEST_F(SpriteStrings, ALabelBesideTheRowWidensItAndTouchesTheLastSprite) {
  const Ref<MSpritesDrawer> drawer = Make();
  drawer->set_padding(4);
  drawer->set_content("11");
  drawer->set_layoutType(Layout::LeftSpriteRightText);
  const Ref<UI::UControl::UText> label = drawer->label();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->node().name(), "Label");
  EXPECT_TRUE(label->node().activeSelf());
  drawer->set_labelText("x10");
  const float labelWidth = label->preferredWidth();
  ASSERT_GT(labelWidth, 0.f);
  EXPECT_FLOAT_EQ(drawer->totalWidth(), 24.f + labelWidth + 4.f);
  EXPECT_FLOAT_EQ(label->rectTransform().anchoredPosition().x, 24.f + labelWidth / 2.f);
  drawer->set_labelOutlineEnable(true);
  EXPECT_TRUE(label->node().GetComponent<Engine::Outline>()->enabled());
  drawer->set_labelText("");
  EXPECT_FALSE(label->node().activeSelf());
}

TEST_F(SpriteStrings, ANumberRollsFromTheValueGivenBeforeAndTellsItsParentsAtTheEnd) {
  const Ref<SteppedNumber> number = Make<SteppedNumber>();
  number->set_startNumber(100);
  EXPECT_EQ(number->content(), "100");
  EXPECT_EQ(bubbled, 1) << "showing at once completes too";
  number->set_number(160);
  EXPECT_FLOAT_EQ(number->tweenTime(), 0.4f);
  EXPECT_EQ(number->content(), "100");
  number->Step(0.1f);
  EXPECT_EQ(number->content(), "115");
  number->Step(0.2f);
  EXPECT_EQ(number->content(), "145");
  number->Step(0.1f);
  EXPECT_EQ(number->content(), "160");
  EXPECT_EQ(bubbled, 2);
  EXPECT_FALSE(number->isRolling());

  number->set_number(100);
  number->Step(0.1f);
  EXPECT_EQ(number->content(), "145") << "a fall counts down";

  struct Case {
    int distance;
    float seconds;
  };
  for (const Case& c :
       {Case{49, 0.2f}, Case{50, 0.4f}, Case{499, 0.4f}, Case{500, 0.6f}, Case{5000, 0.6f}, Case{5001, 1.5f}}) {
    number->set_startNumber(0);
    number->set_number(c.distance);
    EXPECT_FLOAT_EQ(number->tweenTime(), c.seconds) << c.distance;
  }
  number->setValue(10, true, 2.f);
  EXPECT_FLOAT_EQ(number->tweenTime(), 2.f);

  // The whole range of int: the distance does not overflow.
  number->set_startNumber(std::numeric_limits<int>::min());
  number->set_number(std::numeric_limits<int>::max());
  number->Step(0.75f);
  EXPECT_EQ(number->content(), "-1");
}

TEST_F(SpriteStrings, ARollStartedByTheCompleteListenerRunsOn) {
  const Ref<SteppedNumber> number = Make<SteppedNumber>();
  number->set_startNumber(0);
  bool chained = false;
  number->AddEventListener(UiEvtEnum::complete, [&](const Ref<UiEvtDataBase>&, const Any&) {
    if (number->content() != "10" || chained) return;
    chained = true;
    number->set_number(20);
  });
  number->set_number(10);
  number->Step(0.3f);
  ASSERT_TRUE(chained);
  EXPECT_TRUE(number->isRolling());
  number->Step(0.1f);
  EXPECT_EQ(number->content(), "15") << "rolls on from 10";
  number->Release();
  EXPECT_EQ(number->content(), "20");
  EXPECT_FALSE(number->isRolling());
}

TEST_F(SpriteStrings, GoldRollsOnTheUiTimersToItsValue) {
  const Ref<MScrollNumber> gold = Make<MScrollNumber>();
  gold->set_alignment(MSpritesDrawer::Alignment::Center);
  gold->set_startNumber(120);
  gold->set_number(4567);
  // Shot a frame after the first change, once it has been drawn.
  int frames = 0;
  std::string shown;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (frames > 0 && ++frames == 3) {
          Shoot("gold_rolling");
          shown = gold->content();
        }
        IU::gUpdateMgr->Update();
        if (frames == 0 && gold->content() != "120") frames = 1;
        return !gold->isRolling();
      },
      10.f));
  EXPECT_EQ(gold->content(), "4567");
  EXPECT_GT(std::stoi(shown), 120);
  EXPECT_LT(std::stoi(shown), 4567);
  RunFrames(2);
  Shoot("gold_rolled");
  EXPECT_EQ(Pixel(85, 100), Color::cyan) << "the 4 stands left of the centre";
}

}  // namespace
