#include <gtest/gtest.h>

#include "base/text/text.h"
#include "core/io/disk.h"
#include "style_widgets.h"
#include "support/test_engine.h"
#include "ui/framework/core/cfg/parse_json_util.h"
#include "ui/framework/core/iu.h"

void RegisterTypes_ui_tests();

namespace {

using namespace UI::UiCfg;
using namespace UiTest;

class UiConfiguration : public testing::Test, public TestEngine {
 protected:
  UiConfiguration() {
    [[maybe_unused]] static const bool once = (RegisterTypes_ui_tests(), true);
    CfgDataBase::RegisterWidgetType("MText", TypeOf<StyleText>());
    CfgDataBase::RegisterWidgetType("MImage", TypeOf<StyleRect>());
    CfgDataBase::RegisterWidgetType("MButton", TypeOf<StyleButton>());
    CfgDataBase::RegisterWidgetType("MToggle", TypeOf<StyleToggle>());
    CompCfgData::compNameTypeDic().SetItem("MOutline", Ref<const Type>(&TypeOf<StyleOutline>()));
    IU::cfgMgr = cfgMgr;
  }
  ~UiConfiguration() override {
    CfgDataBase::widgetTypes().Clear();
    CompCfgData::compNameTypeDic().Clear();
    IU::cfgMgr = nullptr;
  }

  void ParseSample() { cfgMgr->ParseUiCfgJson(UiCfgRecord::ReadFile(ReadText("tests/ui/ui_cfg.json"))); }
  static std::string ReadText(const std::string& path) {
    const Bytes bytes = Disk::ReadFile(path);
    return {bytes.begin(), bytes.end()};
  }
  template <class Widget>
  Ref<Widget> Styled(const std::string& tag, const std::string& id) {
    const auto widget = New<Widget>();
    const Ref<UiCfgData> data = cfgMgr->GetUiCfgData(tag, id);
    EXPECT_TRUE(data) << tag << " " << id;
    if (data) data->BindUiPro(widget);
    return widget;
  }
  static std::string Ids(const Ref<List<std::string>>& ids) {
    if (!ids) return "null";
    std::string joined;
    for (int i = 0; i < ids->Count(); ++i) joined += (i ? " " : "") + (*ids)[i];
    return joined;
  }

  const Ref<UIGCfgMgr> cfgMgr = New<UIGCfgMgr>();
};

TEST_F(UiConfiguration, TheFileAloneGivesAStyleAndAKeyItLeavesOutBindsNothing) {
  ParseSample();
  const Ref<StyleText> title = Styled<StyleText>("fontCfgs", "title");
  // In the record's order, whatever the file's: size, then anchors, then the text's own.
  EXPECT_EQ(title->writes(), "width height anchorMinX fontSize rgbStr");
  EXPECT_EQ(title->height(), 40.5f);
  EXPECT_EQ(title->fontSize(), 28);
  EXPECT_EQ(title->rgbStr(), "0xFFCC00");

  // "plain" gives no width, no colour and an empty height.
  const Ref<StyleText> plain = Styled<StyleText>("fontCfgs", "plain");
  EXPECT_EQ(plain->writes(), "fontSize");
  EXPECT_EQ(plain->width(), -1.f);
  EXPECT_EQ(plain->rgbStr(), "unset");

  // Data binds only onto its own widget class.
  const auto rect = New<StyleRect>();
  cfgMgr->GetUiCfgData("fontCfgs", "title")->BindUiPro(rect);
  EXPECT_EQ(rect->writes(), "");
}

TEST_F(UiConfiguration, IdsPerTag) {
  ParseSample();
  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("buttonCfgs")), "none b1 b2");
  EXPECT_EQ(log.Count("UIGCfgMgr.ParseUiTypeOptionFromJson-warn:mult-uiCfgID=====b1***tag=buttonCfgs"), 1);
  EXPECT_EQ(Styled<StyleButton>("buttonCfgs", "b1")->width(), 120.f) << "the first record of an id wins";

  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("scrollbarCfgs")), "null");
  ASSERT_TRUE(cfgMgr->GetInfoDicByTag("scrollbarCfgs"));
  EXPECT_EQ(cfgMgr->GetInfoDicByTag("scrollbarCfgs")->Count(), 0);
  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("sliderCfgs")), "null");
  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("ListCfgs")), "none l");
  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("listCfgs")), "null");
  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("UiEffectCfgs")), "none glow odd");
  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("panelCfgs")), "none p");
  EXPECT_EQ(cfgMgr->GetCfgData("buttonCfgs", ""), nullptr);
  EXPECT_EQ(cfgMgr->GetCfgData("", "b1"), nullptr);
  EXPECT_EQ(cfgMgr->GetUiCfgData("UiEffectCfgs", "glow"), nullptr) << "an effect's data is for a component";

  // A file with nothing but the root still builds every listed kind, with no ids.
  cfgMgr->ParseUiCfgJson(UiCfgRecord::ReadFile(R"({"uiCfgs":{}})"));
  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("buttonCfgs")), "none");
  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("panelCfgs")), "null");
  EXPECT_EQ(cfgMgr->GetBundleParentName("ui/a"), std::nullopt);
}

TEST_F(UiConfiguration, AButtonTakesItsTransitionWithEitherItsSkinOrItsColours) {
  ParseSample();
  const Ref<StyleButton> swap = Styled<StyleButton>("buttonCfgs", "b1");
  EXPECT_EQ(swap->transition(), 2);
  EXPECT_EQ(swap->uiSkin(), "ui/common/btn_down.png");
  EXPECT_EQ(swap->colors().normalColor, Color::white);
  EXPECT_TRUE(swap->scaleOnDown());
  EXPECT_EQ(swap->textState(), (StateBlock{"#FF0000", "0x00ff00", "0000FF", ""}));
  // The text part keeps its data, as an awake widget does, and is bound.
  ASSERT_TRUE(swap->mText()->boundData);
  EXPECT_EQ(swap->mText()->boundData->uiCfgID(), "b1-textCfg");
  EXPECT_EQ(swap->mText()->writes(), "fontSize offsetMinX");

  const Ref<StyleButton> tint = Styled<StyleButton>("buttonCfgs", "b2");
  EXPECT_EQ(tint->transition(), 1);
  EXPECT_EQ(tint->uiSkin(), "");
  const Engine::ColorBlock& colors = tint->colors();
  EXPECT_EQ(colors.normalColor, Color(1, 0, 0, 1));
  EXPECT_EQ(colors.highlightedColor, Color(0, 1, 0, 1));
  EXPECT_EQ(colors.pressedColor, Color(0, 0, 1, 1)) << "the alpha byte in front is ignored";
  EXPECT_EQ(colors.disabledColor, Color::white);
  EXPECT_EQ(colors.colorMultiplier, 2.f);
  EXPECT_EQ(colors.fadeDuration, Engine::ColorBlock().fadeDuration);
  EXPECT_FALSE(tint->mText()->boundData);
}

TEST_F(UiConfiguration, PartsAreMadeOnlyForThePartRecordsThatTheFileGives) {
  ParseSample();
  const Ref<ToggleCfgData> t = Cast<ToggleCfgData>(cfgMgr->GetCfgData("toggleCfgs", "t"));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->textCfg->uiCfgID(), "t-textCfg");
  EXPECT_EQ(t->backgroundCfg->uiCfgID(), "t-backgroundCfg");
  EXPECT_EQ(t->checkMarkCfg->uiCfgID(), "t-checkMarkCfg");
  const Ref<StyleToggle> toggle = Styled<StyleToggle>("toggleCfgs", "t");
  EXPECT_EQ(toggle->mBackground()->writes(), "width height");
  EXPECT_EQ(toggle->mCheckMark()->writes(), "width imageTypeNum");

  const Ref<ToggleCfgData> u = Cast<ToggleCfgData>(cfgMgr->GetCfgData("toggleCfgs", "u"));
  EXPECT_FALSE(u->textCfg);
  EXPECT_FALSE(u->checkMarkCfg);
  EXPECT_EQ(Styled<StyleToggle>("toggleCfgs", "u")->mCheckMark()->writes(), "");

  const Ref<ScrollviewCfgData> view = Cast<ScrollviewCfgData>(cfgMgr->GetCfgData("scrollviewCfgs", "sv"));
  EXPECT_EQ(view->contentCfg->uiCfgID(), "sv-contentCfg");
  EXPECT_FALSE(view->hScrollbarCfg);
  const Ref<ListCfgData> list = Cast<ListCfgData>(cfgMgr->GetCfgData("ListCfgs", "l"));
  EXPECT_EQ(list->viewportCfg->uiCfgID(), "l-viewportCfg");
  EXPECT_FALSE(list->contentCfg);
  EXPECT_EQ(Cast<InputFieldCfgData>(cfgMgr->GetCfgData("inputFieldCfgs", "in"))->placeholderCfg->uiCfgID(),
            "in-placeholderCfg");
}

TEST_F(UiConfiguration, AnEffectBindsOntoTheComponentItsRecordNames) {
  ParseSample();
  const auto outline = New<StyleOutline>();
  cfgMgr->GetCfgData("UiEffectCfgs", "glow")->BindObjPro(outline);
  EXPECT_EQ(outline->effectRGBStr(), "#000000");
  EXPECT_EQ(outline->effectDisX(), 1.5f);
  const auto other = New<StyleOutline>();
  const Ref<CfgDataBase> odd = cfgMgr->GetCfgData("UiEffectCfgs", "odd");
  EXPECT_FALSE(odd->objType());
  odd->BindObjPro(other);
  EXPECT_EQ(other->effectDisX(), 0.f);
}

TEST_F(UiConfiguration, TextsConvertToThePropertysType) {
  const Type& text = TypeOf<StyleText>();
  const Shape& integer = *text.FindProperty("fontSize")->shape;
  const Shape& real = *text.FindProperty("width")->shape;
  const Shape& flag = *text.FindProperty("supportRichTextStr")->shape;
  struct Case {
    const char* text;
    const Shape& shape;
    Any expected;
  };
  for (const Case& c :
       {Case{"2.5", integer, int64_t(2)}, Case{"3.5", integer, int64_t(4)}, Case{"-2.5", integer, int64_t(-2)},
        Case{"7", integer, int64_t(7)}, Case{"0.25", real, 0.25}, Case{"1", flag, true}, Case{"TRUE", flag, true},
        Case{"0", flag, false}, Case{"false", flag, false}}) {
    EXPECT_EQ(CfgDataBase::ConvertText(c.text, c.shape), c.expected) << c.text;
  }
  for (const char* wrong : {"", "x", "1,5"}) {
    EXPECT_THROW(CfgDataBase::ConvertText(wrong, integer), Error) << wrong;
    EXPECT_THROW(CfgDataBase::ConvertText(wrong, flag), Error) << wrong;
  }

  // A value that does not convert stops the binding there.
  const auto record =
      UiCfgRecord::Read(R"({"cfgID":"bad","width":"10","fontSize":"big","rgbStr":"red"})", "FontCfgNote");
  const auto data = New<FontCfgData>();
  data->Init("bad", record);
  const auto widget = New<StyleText>();
  EXPECT_THROW(data->BindUiPro(widget), FormatError);
  EXPECT_EQ(widget->writes(), "width");

  for (const auto& [from, to] : {std::pair<std::optional<std::string>, std::string>{"CfgID", "cfgID"},
                                 {"X", "x"},
                                 {std::nullopt, ""},
                                 {"", ""},
                                 {"uiStr", "uiStr"}}) {
    EXPECT_EQ(CfgDataBase::StrFirstCharToLower(from), to);
  }
}

TEST_F(UiConfiguration, AMalformedFileAppliesNothing) {
  for (const char* json :
       {"not json", "[]", R"({"uiCfgs":{"uiTypeOptions":{"panelCfgs":{"panelCfg":{"cfgID":"p","dragHeight":60}}}}})",
        R"({"uiCfgs":{"uiTypeOptions":{"scrollbarCfgs":{"scrollbarCfg":[{"cfgID":"s"}]}}}})"}) {
    EXPECT_THROW(UiCfgRecord::ReadFile(json), FormatError) << json;
  }
  // A required number that does not parse stops the parse at that record; what came before stays.
  EXPECT_THROW(cfgMgr->ParseUiCfgJson(UiCfgRecord::ReadFile(
                   R"({"uiCfgs":{"uiTypeOptions":{"fontCfgs":{"fontCfg":[{"cfgID":"f"}]},
                       "buttonCfgs":{"buttonCfg":[{"cfgID":"b","transitionNum":""}]}}}})")),
               FormatError);
  EXPECT_TRUE(cfgMgr->GetCfgData("fontCfgs", "f"));
  EXPECT_FALSE(cfgMgr->GetInfoIDsByTag("buttonCfgs"));
}

TEST_F(UiConfiguration, BundleParentsKeepTheFirstEntryAndLeaveOutACycle) {
  ParseSample();
  EXPECT_EQ(cfgMgr->GetBundleParentName("ui/a"), "ui/p");
  EXPECT_EQ(Ids(cfgMgr->GetBundleChildrenNames("ui/p")), "ui/a ui/b");
  EXPECT_EQ(cfgMgr->GetBundleParentName("ui/c"), "ui/d");
  EXPECT_EQ(cfgMgr->GetBundleParentName("ui/d"), std::nullopt);
  EXPECT_EQ(log.Count("would be its own ancestor"), 1);
  EXPECT_EQ(cfgMgr->GetBundleParentName("ui/firstbundle/firstbundle1"), std::nullopt);
  EXPECT_EQ(cfgMgr->GetBundleChildrenNames(""), nullptr);

  // So making the bundles ends.
  const auto resMgr = New<UI::UIRes::UIResMgr>();
  EXPECT_EQ(resMgr->GetBundleByUrl("ui/c", "")->parentBundle()->name, "ui/d");
}

TEST_F(UiConfiguration, RichTextImagesAreRegisteredInFileOrder) {
  ParseSample();
  const List<Ref<TextImageCfgData>>& images = TextImageCfgData::registry();
  ASSERT_EQ(images.Count(), 2);
  EXPECT_EQ(images[0]->id, "smile");
  EXPECT_EQ(images[0]->offY, -4);
  EXPECT_EQ(TextImageCfgData::Find("wink")->width, 30);
  cfgMgr->ParseUiCfgJson(UiCfgRecord::ReadFile(R"({"uiCfgs":{}})"));
  EXPECT_EQ(images.Count(), 0);
}

TEST_F(UiConfiguration, ASearchForAKeyFindsItInEveryBranch) {
  const Ref<UiCfgRecord> root = UiCfgRecord::ReadFile(ReadText("tests/ui/ui_cfg.json"));
  Common::Common::ParseJsonUtil::ParstJsonObj("cfgID", root);
  std::vector<std::string> found;
  for (const Any& key : Common::Common::ParseJsonUtil::Dic().Keys()) found.push_back(key.text());
  // Records with the key are not searched further: "b1text" lies inside "b1".
  EXPECT_EQ(found, (std::vector<std::string>{"title", "plain", "glow", "odd", "b1", "b2", "", "t", "u", "in", "sv", "l",
                                             "p"}));
}

}  // namespace
