#include "ui/widgets/graphic/m_text.h"

#include <gtest/gtest.h>

#include "support/test_canvas.h"
#include "ui/framework/core/cfg/cfg_record.h"
#include "ui/framework/core/cfg/ui_g_cfg_mgr.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/graphic/u_rich_text.h"
#include "ui/framework/graphic/u_text.h"
#include "ui/framework/graphic/ui_effect.h"
#include "ui/widgets/graphic/m_drawer.h"

namespace {

using UI::MUI::MRichText;
using UI::MUI::MText;

constexpr const char* kStyles = R"({"uiCfgs": {"uiTypeOptions": {
  "fontCfgs": {"fontCfg": [{"cfgID": "title", "fontSize": "24", "rgbStr": "0xFFCC00", "uiEffectID": "edge"}]},
  "uiEffectCfgs": {"uiEffectCfg": [{"cfgID": "edge", "compType": "MOutline", "effectRGBStr": "#FF0000",
                                    "effectAlpha": "1", "effectDisX": "2", "effectDisY": "2"}]}}}})";

struct TextWidgets : testing::Test, TestCanvas {
  TextWidgets() : TestCanvas(Engine::Options::Display::Offscreen, 200, 120) {
    IU::InstMgrs();
    IU::cfgMgr->ParseUiCfgJson(UI::UiCfg::CfgRecord::ReadFile(kStyles));
  }
  ~TextWidgets() override { IU::ReleaseCallbacks(); }

  template <class W = MText, class Control = UI::UControl::UText>
  Ref<W> Widget(const Rect& place) {
    const Ref<Control> control = Add<Control>(place);
    control->node().template AddComponent<UI::UControl::MOutline>();
    return control->node().template AddComponent<W>();
  }
};

TEST_F(TextWidgets, AStyleSetsFontSizeColourAndOutlineAndWrappedChineseShowsOutlined) {
  const Ref<MText> text = Widget({10, 10, 90, 100});
  text->set_fontSize(12);
  text->set_fontType("title");
  EXPECT_EQ(text->fontSize(), 24);
  EXPECT_EQ(text->rgbStr(), "0xFFCC00FF");
  text->set_fontSize(12);
  text->set_fontType("title");
  EXPECT_EQ(text->fontSize(), 12) << "the same id binds nothing again";
  text->set_fontType("missing");
  EXPECT_EQ(text->fontSize(), 12);
  EXPECT_EQ(text->rgbStr(), "0xFFCC00FF");

  text->set_fontType("title");
  text->set_autoWordWrap(true);
  text->set_horizontalOverflowNum(0);
  text->set_text("远方的旅人 请在此处歇脚");
  RunFrames(1);
  Shoot("text_outlined_chinese_wrapped");
  const auto outline = Cast<UI::UControl::MOutline>(text->uiEffectComp());
  ASSERT_TRUE(outline) << "the style's effect";
  EXPECT_EQ(outline->effectDistance(), Vector2(2, 2));
  EXPECT_GT(text->preferredHeight(), 0.f);
  EXPECT_GT(text->uText()->generator().lineCount(), 1) << "the line wraps inside 90 units";

  EXPECT_THROW(text->set_alignmentNum(9), InvalidArgument);
  text->set_alignmentNum(4);
  EXPECT_EQ(text->alignment(), Engine::TextAnchor::MiddleCenter);
  text->set_bestFitStr("true");
  EXPECT_EQ(text->bestFitStr(), "true");
}

TEST_F(TextWidgets, WordWrapNeedsTheUisOwnControlAndMissingControlsAreScriptErrors) {
  const Ref<MText> plain = Widget<MText, Engine::Label>({0, 0, 50, 20});
  plain->set_autoWordWrap(true);
  EXPECT_FALSE(plain->autoWordWrap());
  const Ref<MText> own = Widget({0, 0, 50, 20});
  own->set_autoWordWrap(true);
  own->set_autoWordWrap(false);
  EXPECT_FALSE(own->autoWordWrap());
  const Ref<MText> bare = New<Engine::Node>("Bare")->AddComponent<MText>();
  EXPECT_THROW(bare->set_text("x"), NullReference);
  EXPECT_FALSE(bare->autoWordWrap());
}

TEST_F(TextWidgets, RichTextsPaintOnlyTheirOwnImagesInASharedGroupAndTakeThemOutOnRelease) {
  const Ref<UI::MUI::MDrawerGroup> group = New<Engine::Node>("Group", *root)->AddComponent<UI::MUI::MDrawerGroup>();
  const Ref<MRichText> a = Widget<MRichText, UI::UControl::URichText>({0, 0, 50, 20});
  const Ref<MRichText> b = Widget<MRichText, UI::UControl::URichText>({60, 0, 50, 20});
  EXPECT_EQ(a->uRichText()->mRichText(), Ref<Engine::Component>(a));
  const Ref<UI::UIRes::SpriteData> none;
  a->AddDrawerData("ui/emoji/", none, {});
  EXPECT_TRUE(a->drawerFlags().empty()) << "without a group nothing is kept";

  for (const Ref<MRichText>& text : {a, b}) {
    text->set_mDrawerGroup(group);
    text->AddDrawerData("ui/emoji/", none, {});
    text->AddDrawerData("ui/emoji/", none, {});
  }
  EXPECT_EQ(a->drawerFlags(), std::vector<std::string>{"ui/emoji/"});
  a->ClearAllDrawerData();
  EXPECT_TRUE(a->drawerFlags().empty());
  EXPECT_EQ(b->drawerFlags().size(), 1u) << "the other text keeps its images";
  b->Release();
  EXPECT_TRUE(b->uRichText()->isReleased());
  EXPECT_TRUE(b->drawerFlags().empty());

  // Placed against a common parent: the text's place less the group's.
  b->node().set_localPosition({30, 10, 0});
  group->node().set_localPosition({5, 5, 0});
  EXPECT_EQ(b->GetSpriteDrawerDis(), Vector3(25, 5, 0));
}

TEST_F(TextWidgets, ASelectedTextTakesItsSelectedColourOnlyWhenAskedTo) {
  const Ref<MText> text = Widget({0, 0, 50, 20});
  text->uText()->set_color(Color::green);
  text->set_mSelect(true);
  EXPECT_TRUE(text->mSelect());
  EXPECT_EQ(text->uText()->color(), Color::green) << "the template did not ask for a colour change";
}

}  // namespace
