#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/text/text.h"
#include "core/io/disk.h"
#include "style_widgets.h"
#include "support/growth.h"
#include "support/test_engine.h"
#include "ui/framework/core/cfg/parse_json_util.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/graphic/ui_effect.h"
#include "ui/widgets/graphic/m_image.h"
#include "ui/widgets/graphic/m_text.h"
#include "ui/widgets/styled_widgets.h"

void RegisterTypes_ui_tests();

namespace {

using namespace UI::UiCfg;
using UI::UControl::TextImageCfgData;
using namespace UiTest;

class UiConfiguration : public testing::Test, public TestEngine {
 protected:
  UiConfiguration() {
    // The fixture is built anew for each test, but the types belong to the process, so a static
    // local registers them just once.
    [[maybe_unused]] static const bool once = (RegisterTypes_ui_tests(), true);
    // The widget classes as the client registers them at start-up, and the stand-ins beside them.
    UI::MUI::RegisterStyledWidgets();
    CfgDataBase::RegisterWidgetType(TextStyle::kWidgetClass, TypeOf<StyleText>());
    CfgDataBase::RegisterWidgetType(ButtonStyle::kWidgetClass, TypeOf<StyleButton>());
    // The manager belongs to this fixture, so the destructor has to clear the global again, or it
    // would outlast the test.
    IU::cfgMgr = cfgMgr;
  }
  ~UiConfiguration() override {
    CfgDataBase::widgetTypes().Remove(std::string(TextStyle::kWidgetClass));
    CfgDataBase::widgetTypes().Remove(std::string(ButtonStyle::kWidgetClass));
    IU::cfgMgr = nullptr;
  }

  static Ref<JsonCfgs> Sample() { return CfgRecord::ReadFile(ReadText("tests/ui/ui_cfg.json")); }
  void ParseSample() { cfgMgr->ParseUiCfgJson(Sample()); }
  static std::string ReadText(const std::string& path) {
    const Bytes bytes = Disk::ReadFile(path);
    return {bytes.begin(), bytes.end()};
  }
  /// A stand-in widget with a style of the sample bound onto it.
  template <class Style, class Widget, class Note>
  static Ref<Widget> Styled(const Ref<Note>& record) {
    // The style is dropped on return. What the tests look at is what it left in the widget.
    const auto style = New<Style>();
    style->Init(record->CfgID, record);
    const auto widget = New<Widget>();
    style->BindUiPro(widget);
    return widget;
  }
  // Tells a missing list, "null", from an empty one, which gives an empty text.
  static std::string Ids(const Ref<List<std::string>>& ids) {
    if (!ids) return "null";
    std::string joined;
    for (int i = 0; i < ids->Count(); ++i) joined += (i ? " " : "") + (*ids)[i];
    return joined;
  }

  const Ref<UIGCfgMgr> cfgMgr = New<UIGCfgMgr>();
};

TEST_F(UiConfiguration, TheFileAloneGivesAStyleAndAKeyItLeavesOutBindsNothing) {
  const Ref<List<Ref<FontCfgNote>>> fonts = Sample()->UiCfgs->UiTypeOptions->FontCfgs->FontCfg;
  const Ref<StyleText> title = Styled<TextStyle, StyleText>(fonts->At(0));
  // In the record's order, whatever the file's: size, then anchors, then the text's own.
  EXPECT_EQ(title->writes(), "width height anchorMinX fontSize rgbStr");
  EXPECT_EQ(title->height(), 40.5f);
  EXPECT_EQ(title->fontSize(), 28);
  EXPECT_EQ(title->rgbStr(), "0xFFCC00");

  // "plain" gives no width, no colour and an empty height.
  const Ref<StyleText> plain = Styled<TextStyle, StyleText>(fonts->At(1));
  EXPECT_EQ(plain->writes(), "fontSize");
  EXPECT_EQ(plain->width(), -1.f);
  EXPECT_EQ(plain->rgbStr(), "unset");

  // Data binds only onto its own widget class.
  const auto rect = New<StyleRect>();
  const auto style = New<TextStyle>();
  style->Init("title", fonts->At(0));
  style->BindUiPro(rect);
  EXPECT_EQ(rect->writes(), "");

  // The client's text style keeps the same.
  ParseSample();
  const Ref<CfgDataBase> client = cfgMgr->GetCfgData("fontCfgs", "plain");
  EXPECT_EQ(client->objType(), &TypeOf<UI::MUI::MText>());
  // Only fontSize counts. The height that the file gives empty is no value of the style.
  EXPECT_EQ(client->proValueCount(), 1);
  EXPECT_EQ(client->GetProValue("fontSize"), "20");
}

TEST_F(UiConfiguration, IdsPerTag) {
  ParseSample();
  // A tag's list opens with "none" and goes on with the ids in the file's order. The repeated b1
  // adds a warning but no second entry.
  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("buttonCfgs")), "none b1 b2");
  EXPECT_EQ(log.Count("UIGCfgMgr.ParseUiTypeOptionFromJson-warn:mult-uiCfgID=====b1***tag=buttonCfgs"), 1);
  EXPECT_EQ(cfgMgr->GetCfgData("buttonCfgs", "b1")->GetProValue("width"), "120") << "the first record of an id wins";

  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("scrollbarCfgs")), "null");
  ASSERT_TRUE(cfgMgr->GetInfoDicByTag("scrollbarCfgs"));
  // The same tag can have a dictionary, here an empty one, and no list of ids, so a caller has to
  // check the two separately.
  EXPECT_EQ(cfgMgr->GetInfoDicByTag("scrollbarCfgs")->Count(), 0);
  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("sliderCfgs")), "null");
  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("ListCfgs")), "none l");
  // Tags are matched by letter case: the kind found above as "ListCfgs" is not found with a small
  // l.
  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("listCfgs")), "null");
  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("UiEffectCfgs")), "none glow odd");
  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("panelCfgs")), "none p");
  EXPECT_EQ(cfgMgr->GetCfgData("buttonCfgs", ""), nullptr);
  EXPECT_EQ(cfgMgr->GetCfgData("", "b1"), nullptr);
  // The id itself exists, as GetCfgData shows in the test of effects. This call gives only data
  // that is meant for widgets.
  EXPECT_EQ(cfgMgr->GetUiCfgData("UiEffectCfgs", "glow"), nullptr) << "an effect's data is for a component";

  // A file with nothing but the root still builds every listed kind, with no ids.
  cfgMgr->ParseUiCfgJson(CfgRecord::ReadFile(R"({"uiCfgs":{}})"));
  // A new parse replaces what the sample gave: b1 and b2 are gone, and so are the panel's list and
  // the bundle parents.
  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("buttonCfgs")), "none");
  EXPECT_EQ(Ids(cfgMgr->GetInfoIDsByTag("panelCfgs")), "null");
  EXPECT_EQ(cfgMgr->GetBundleParentName("ui/a"), std::nullopt);
}

TEST_F(UiConfiguration, AButtonTakesItsTransitionWithEitherItsSkinOrItsColours) {
  const Ref<List<Ref<ButtonCfgNote>>> buttons = Sample()->UiCfgs->UiTypeOptions->ButtonCfgs->ButtonCfg;
  const Ref<StyleButton> swap = Styled<ButtonStyle, StyleButton>(buttons->At(0));
  // Transition 2 takes the skin and leaves the colours at their defaults. Transition 1, further
  // down, takes the colours and leaves the skin empty.
  EXPECT_EQ(swap->transition(), 2);
  EXPECT_EQ(swap->uiSkin(), "ui/common/btn_down.png");
  EXPECT_EQ(swap->colors().normalColor, Color::white);
  EXPECT_TRUE(swap->scaleOnDown());
  // State texts are carried over as the file spells them, with "#", "0x" or no prefix, and a state
  // without one stays empty.
  EXPECT_EQ(swap->textState(), (UI::StateBlock{"#FF0000", "0x00ff00", "0000FF", ""}));
  // The text part keeps its data, as an awake widget does: the client's text style, with the part's values.
  const Ref<UiCfgData> text = swap->mText()->boundData;
  ASSERT_TRUE(text);
  // A part's id is made of its owner's id, a dash and the key of the part's record.
  EXPECT_EQ(text->uiCfgID(), "b1-textCfg");
  EXPECT_EQ(text->objType(), &TypeOf<UI::MUI::MText>());
  EXPECT_EQ(text->proValueCount(), 2);
  EXPECT_EQ(text->GetProValue("fontSize"), "22");
  EXPECT_EQ(text->GetProValue("offsetMinX"), "4");

  const Ref<StyleButton> tint = Styled<ButtonStyle, StyleButton>(buttons->At(1));
  EXPECT_EQ(tint->transition(), 1);
  EXPECT_EQ(tint->uiSkin(), "");
  const Engine::ColorBlock& colors = tint->colors();
  EXPECT_EQ(colors.normalColor, Color(1, 0, 0, 1));
  EXPECT_EQ(colors.highlightedColor, Color(0, 1, 0, 1));
  EXPECT_EQ(colors.pressedColor, Color(0, 0, 1, 1)) << "the alpha byte in front is ignored";
  EXPECT_EQ(colors.disabledColor, Color::white);
  EXPECT_EQ(colors.colorMultiplier, 2.f);
  EXPECT_EQ(colors.fadeDuration, Engine::ColorBlock().fadeDuration);
  // The record b2 gives no text part, so its text is handed no data at all, not even an empty
  // style.
  EXPECT_FALSE(tint->mText()->boundData);
}

TEST_F(UiConfiguration, PartsAreMadeOnlyForThePartRecordsThatTheFileGives) {
  ParseSample();
  const Ref<ToggleCfgData> t = Cast<ToggleCfgData>(cfgMgr->GetCfgData("toggleCfgs", "t"));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->textCfg->uiCfgID(), "t-textCfg");
  EXPECT_EQ(t->backgroundCfg->uiCfgID(), "t-backgroundCfg");
  EXPECT_EQ(t->checkMarkCfg->uiCfgID(), "t-checkMarkCfg");
  // Each part binds onto the image widget with the values of its own record.
  EXPECT_EQ(t->backgroundCfg->objType(), &TypeOf<UI::MUI::MImage>());
  EXPECT_EQ(t->backgroundCfg->proValueCount(), 2);
  EXPECT_EQ(t->backgroundCfg->GetProValue("height"), "30");
  EXPECT_EQ(t->checkMarkCfg->proValueCount(), 2);
  EXPECT_EQ(t->checkMarkCfg->GetProValue("imageTypeNum"), "1");
  EXPECT_EQ(t->textState, UI::StateBlock::emptyStateBlock) << "no colour state gives no state texts";

  const Ref<ToggleCfgData> u = Cast<ToggleCfgData>(cfgMgr->GetCfgData("toggleCfgs", "u"));
  // A part that the file leaves out is null in the style, although its record exists and is merely
  // empty. Code that uses a part has to check for it.
  EXPECT_FALSE(u->textCfg);
  EXPECT_FALSE(u->checkMarkCfg);

  const Ref<ScrollviewCfgData> view = Cast<ScrollviewCfgData>(cfgMgr->GetCfgData("scrollviewCfgs", "sv"));
  // The sample nests the content's record inside the viewport's, yet the style holds the content
  // directly and names it after the scroll view.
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
  const Ref<CfgDataBase> glow = cfgMgr->GetCfgData("UiEffectCfgs", "glow");
  EXPECT_EQ(glow->objType(), &TypeOf<UI::UControl::MOutline>());
  EXPECT_EQ(glow->GetProValue("effectRGBStr"), "#000000");
  EXPECT_EQ(glow->GetProValue("effectDisX"), "1.5");
  const Ref<CfgDataBase> odd = cfgMgr->GetCfgData("UiEffectCfgs", "odd");
  // With no component type to bind onto, the style stays findable under its id but holds no
  // values, and the parse goes on.
  EXPECT_FALSE(odd->objType());
  EXPECT_EQ(odd->proValueCount(), 0);
}

TEST_F(UiConfiguration, TextsConvertToThePropertysType) {
  const Type& text = TypeOf<StyleText>();
  // The shape of the property decides the conversion, not the look of the text, so "1" is true for
  // a flag and a number for an integer.
  const Shape& integer = *text.FindProperty("fontSize")->shape;
  const Shape& real = *text.FindProperty("width")->shape;
  const Shape& flag = *text.FindProperty("supportRichTextStr")->shape;
  struct Case {
    const char* text;
    const Shape& shape;
    Any expected;
  };
  // Whole numbers round a half to the even neighbour: "2.5" gives 2, "3.5" gives 4 and "-2.5"
  // gives -2. Flags take 1 and 0 as well as the words, in capitals too.
  for (const Case& c :
       {Case{"2.5", integer, int64_t(2)}, Case{"3.5", integer, int64_t(4)}, Case{"-2.5", integer, int64_t(-2)},
        Case{"7", integer, int64_t(7)}, Case{"0.25", real, 0.25}, Case{"1", flag, true}, Case{"TRUE", flag, true},
        Case{"0", flag, false}, Case{"false", flag, false}}) {
    EXPECT_EQ(CfgDataBase::ConvertText(c.text, c.shape), c.expected) << c.text;
  }
  // Text that does not convert throws instead of giving zero or false. A comma is no decimal mark,
  // so "1,5" is refused as a whole.
  for (const char* wrong : {"", "x", "1,5"}) {
    EXPECT_THROW(CfgDataBase::ConvertText(wrong, integer), Error) << wrong;
    EXPECT_THROW(CfgDataBase::ConvertText(wrong, flag), Error) << wrong;
  }

  // A value that does not convert stops the binding there.
  const auto record = CfgRecord::Read<FontCfgNote>(R"({"cfgID":"bad","width":"10","fontSize":"big","rgbStr":"red"})");
  const auto data = New<TextStyle>();
  data->Init("bad", record);
  const auto widget = New<StyleText>();
  // Values are written in the order of the record class: width goes in, fontSize throws, and
  // rgbStr is never reached. Nothing is rolled back, so the widget stays partly styled.
  EXPECT_THROW(data->BindUiPro(widget), FormatError);
  EXPECT_EQ(widget->writes(), "width");

  for (const auto& [from, to] : {std::pair<std::optional<std::string>, std::string>{"CfgID", "cfgID"},
                                 {"X", "x"},
                                 {std::nullopt, ""},
                                 {"", ""},
                                 {"uiStr", "uiStr"}}) {
    // Only the first letter changes, so "CfgID" gives "cfgID", and missing text becomes empty text
    // instead of an error.
    EXPECT_EQ(CfgDataBase::StrFirstCharToLower(from), to);
  }
}

TEST_F(UiConfiguration, EachRecordClassHasTheFilesKeysInOrderWithThoseOfItsBasesFirst) {
  const auto keysOf = [](const Type& type) {
    std::string joined;
    for (const CfgRecord::Field& field : CfgRecord::FieldsOf(type)) joined += (joined.empty() ? "" : " ") + field.key;
    return joined;
  };
  struct Case {
    const Type& type;
    const char* keys;
  };
  // The order matters as well as the names, because binding writes to a widget in this order.
  // Moving a field within its class, or into a base class, changes what a widget sees first.
  for (const Case& c : {
           Case{TypeOf<ScrollbarCfgNote>(),
                "cfgID transitionNum uiStr imageTypeNum width height scaleOnDown colorState textCfg "
                "horizontalScrollbarSpacing verticalScrollbarSpacing horizontalScrollbarVisibilityNum "
                "verticalScrollbarVisibilityNum viewportCfg hScrollbarCfg vScrollbarCfg imageTypeNum1 slidingAreaCfg"},
           Case{TypeOf<PlaceholderCfg>(),
                "width height anchorMinX anchorMinY anchorMaxX anchorMaxY pivotX pivotY anchoredPositionX "
                "anchoredPositionY cfgID fontUrl fontSize rgbStr uiEffectID fontType fontStyleStr graphicAlpha "
                "offsetMinX offsetMinY offsetMaxX offsetMaxY text"},
           Case{TypeOf<UiDefaultValue>(),
                "mText mImage mButton mToggle mSlider mScrollbar mInputField mRichText mDrawerGroupItem chatText "
                "chatDrawGroup chatDrawItem mPanel mFSCon fS9GCon fS9GConGrid_TopLeft fS9GConGrid_TopCenter "
                "fS9GConGrid_TopRight fS9GConGrid_MidLeft fS9GConGrid_MidCenter fS9GConGrid_MidRight "
                "fS9GConGrid_BotLeft fS9GConGrid_BotCenter fS9GConGrid_BotRight scrollView list mModelCamera"},
           Case{TypeOf<UICfg>(), "deviceCfgs uiBundleCfgs uiTypeOptions uiDefaultValues emojiCfgs"},
           Case{TypeOf<CMButton>(), "uiCfgID text"},
           Case{TypeOf<CListCfg>(), "listCfg"},
           Case{TypeOf<CMModelCamera>(), "clearFlagsNum"},
           Case{TypeOf<SliderCfg>(), ""},
       }) {
    EXPECT_EQ(keysOf(c.type), c.keys) << c.type.name();
  }
  // Fields carry the key with its first letter upper-cased, but for the two classes that keep the key's spelling.
  EXPECT_TRUE(TypeOf<UiDefaultValue>().FindStored("FS9GConGrid_TopLeft"));
  EXPECT_TRUE(TypeOf<ButtonCfgNote>().FindStored("TransitionNum"));
  EXPECT_TRUE(TypeOf<CListCfg>().FindStored("listCfg"));
  EXPECT_TRUE(TypeOf<CMModelCamera>().FindStored("clearFlagsNum"));
  // A type that is no record class is refused, so it cannot pass for a class without keys, as
  // SliderCfg above is.
  EXPECT_THROW(CfgRecord::FieldsOf(TypeOf<StyleText>()), InvalidArgument);
}

/// Every record under `record` exists and every text and list is empty.
void ExpectEmpty(CfgRecord& record, const std::string& path) {
  // Checked at each level, because a value anywhere further down would make the records around it
  // count as given too.
  EXPECT_FALSE(record.isGiven()) << path;
  for (const CfgRecord::Field& field : record.fields()) {
    const Any value = field.member->get(record);
    const std::string at = path + "." + field.key;
    switch (field.kind) {
      case CfgRecord::Field::Kind::Text:
        EXPECT_EQ(value.text(), "") << at;
        break;
      case CfgRecord::Field::Kind::Record:
        // On a null the assertion leaves this call at once, which keeps the lines below from
        // dereferencing it. The caller still goes on with its own remaining fields.
        ASSERT_TRUE(Cast<CfgRecord>(value.object())) << at;
        EXPECT_TRUE(field.recordClass->IsInstance(*value.object())) << at;
        // Left-out records exist at each depth, so this ends only because no record class checked
        // here contains itself.
        ExpectEmpty(*Cast<CfgRecord>(value.object()), at);
        break;
      case CfgRecord::Field::Kind::List:
        ASSERT_TRUE(Cast<ListBase>(value.object())) << at;
        EXPECT_EQ(Cast<ListBase>(value.object())->Count(), 0) << at;
        break;
    }
  }
}

TEST_F(UiConfiguration, TheFileReadsIntoTypedRecordsThatTellWhatItGave) {
  const Ref<JsonCfgs> root = CfgRecord::ReadFile(ReadText("tests/ui/ui_cfg.json"));
  const UICfg& ui = *root->UiCfgs;
  EXPECT_EQ(ui.DeviceCfgs->DeviceCfg->At(0)->UiMargrinLeft, "44");
  EXPECT_EQ(ui.UiDefaultValues->MText->FontType, "title");
  EXPECT_EQ(ui.UiTypeOptions->ListCfgs->listCfg->ViewportCfg->Width, "100");

  // A key given empty is given; one left out, or not of the class, is not. Keys come in the class's order.
  const Ref<FontCfgNote> plain = ui.UiTypeOptions->FontCfgs->FontCfg->At(1);
  EXPECT_EQ(plain->Keys(), (std::vector<std::string>{"height", "cfgID", "fontSize"}));
  EXPECT_TRUE(plain->Has("height"));
  EXPECT_FALSE(plain->Has("width"));

  // A record left out is there, empty and not given; an empty one that the file gave is given.
  const Ref<ButtonCfgNote> b1 = ui.UiTypeOptions->ButtonCfgs->ButtonCfg->At(0);
  EXPECT_EQ(b1->TextCfg->OffsetMinX, "4");
  EXPECT_EQ(b1->ColorState->Pressed, "0000FF");
  const Ref<ButtonCfgNote> b2 = ui.UiTypeOptions->ButtonCfgs->ButtonCfg->At(1);
  EXPECT_FALSE(b2->Has("textCfg"));
  EXPECT_FALSE(b2->GivenRecord("textCfg"));
  ExpectEmpty(*b2->TextCfg, "b2.textCfg");
  const Ref<ViewportCfg> viewport = ui.UiTypeOptions->ScrollviewCfgs->ScrollviewCfg->ViewportCfg;
  // GivenRecord hands out the very record that the field holds when the file gave it, and null
  // when it did not, as for b2 above.
  EXPECT_EQ(viewport->GivenRecord("contentCfg"), viewport->ContentCfg);
  // A null in the file counts as left out, unlike an empty text or an empty record.
  EXPECT_FALSE(CfgRecord::Read<ButtonCfgNote>(R"({"textCfg":null})")->Has("textCfg"));

  // A null entry of a list stays none.
  ASSERT_EQ(ui.EmojiCfgs->EmojiCfg->Count(), 3);
  // The null entry keeps its place, so the count stays 3 and later entries do not move up. A loop
  // over such a list has to expect it.
  EXPECT_FALSE(ui.EmojiCfgs->EmojiCfg->At(1));

  const Ref<JsonCfgs> bare = CfgRecord::ReadFile(R"({"uiCfgs":{}})");
  EXPECT_EQ(bare->Keys(), std::vector<std::string>{"uiCfgs"});
  ExpectEmpty(*bare->UiCfgs, "uiCfgs");
}

TEST_F(UiConfiguration, ARecordThatCodeFillsCountsAsGiven) {
  const auto button = New<ButtonCfgNote>();
  button->TransitionNum = "0";
  button->TextCfg->FontSize = "12";
  const auto root = New<JsonCfgs>();
  EXPECT_FALSE(root->Has("uiCfgs"));
  root->UiCfgs->UiTypeOptions->ButtonCfgs->ButtonCfg->Add(button);
  // No call marks the outer records as given. They count as given because something deep inside
  // them now holds a value, the button added to the list.
  EXPECT_TRUE(root->Has("uiCfgs"));
  // Both fields were set by plain assignment, and the text part counts through its font size
  // alone. CfgID is still empty and so not listed.
  EXPECT_EQ(button->Keys(), (std::vector<std::string>{"transitionNum", "textCfg"}));

  button->CfgID = "made";
  cfgMgr->ParseUiCfgJson(root);
  const Ref<ButtonCfgData> made = Cast<ButtonCfgData>(cfgMgr->GetCfgData("buttonCfgs", "made"));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->transition, 0);
  EXPECT_EQ(made->textCfg->GetProValue("fontSize"), "12");
  // The one value is transitionNum. The id and the text part are given as well, but they are not
  // among the style's own values.
  EXPECT_EQ(made->proValueCount(), 1) << "no width, although the field is there, empty";
  EXPECT_EQ(made->GetProValue("transitionNum"), "0");
}

TEST_F(UiConfiguration, AMalformedFileAppliesNothing) {
  // In turn: no JSON, a root that is no object, a number beyond the range of a double, a bare
  // number where the class has a text, and a list where it has a single record.
  for (const char* json : {"not json", "[]", R"({"uiCfgs":{"uiTypeOptions":{}},"scale":9e999})",
                           R"({"uiCfgs":{"uiTypeOptions":{"panelCfgs":{"panelCfg":{"cfgID":"p","dragHeight":60}}}}})",
                           R"({"uiCfgs":{"uiTypeOptions":{"scrollbarCfgs":{"scrollbarCfg":[{"cfgID":"s"}]}}}})"}) {
    EXPECT_THROW(CfgRecord::ReadFile(json), FormatError) << json;
  }
  // A required number that does not parse stops the parse at that record; what came before stays.
  EXPECT_THROW(cfgMgr->ParseUiCfgJson(CfgRecord::ReadFile(
                   R"({"uiCfgs":{"uiTypeOptions":{"fontCfgs":{"fontCfg":[{"cfgID":"f"}]},
                       "buttonCfgs":{"buttonCfg":[{"cfgID":"b","transitionNum":""}]}}}})")),
               FormatError);
  // Fonts are parsed before buttons, so "f" is in place when the empty transitionNum throws. A
  // caller that catches the error is left with a partly filled manager, in which the button tag
  // has no list.
  EXPECT_TRUE(cfgMgr->GetCfgData("fontCfgs", "f"));
  EXPECT_FALSE(cfgMgr->GetInfoIDsByTag("buttonCfgs"));
}

TEST_F(UiConfiguration, BundleParentsKeepTheFirstEntryAndLeaveOutACycle) {
  ParseSample();
  EXPECT_EQ(cfgMgr->GetBundleParentName("ui/a"), "ui/p");
  EXPECT_EQ(Ids(cfgMgr->GetBundleChildrenNames("ui/p")), "ui/a ui/b");
  // The entry that would close the cycle is logged and dropped, so ui/c keeps its parent and ui/d
  // stays at the top.
  EXPECT_EQ(cfgMgr->GetBundleParentName("ui/c"), "ui/d");
  EXPECT_EQ(cfgMgr->GetBundleParentName("ui/d"), std::nullopt);
  EXPECT_EQ(log.Count("would be its own ancestor"), 1);
  EXPECT_EQ(cfgMgr->GetBundleParentName("ui/firstbundle/firstbundle1"), std::nullopt);
  EXPECT_EQ(cfgMgr->GetBundleChildrenNames(""), nullptr);

  // So making the bundles ends.
  const auto resMgr = New<UI::UIRes::UIResMgr>();
  EXPECT_EQ(resMgr->GetBundleByUrl("ui/c", "")->parentBundle()->name, "ui/d");
}

TEST_F(UiConfiguration, AChainOfParentsTooDeepToMakeIsCutWhereItWouldOverflow) {
  // Listed from the bottom up, as a hostile file would; each bundle's parents are made inside its own making.
  constexpr int kChain = 20000;
  // Puts c0 under c1, c1 under c2 and so on up to c20000, so that the one bundle asked for below
  // has 20000 ancestors.
  for (int i = 0; i < kChain; ++i)
    cfgMgr->CheckBundleParentAndChildren(fmt::format("ui/c{}", i), fmt::format("ui/c{}", i + 1));
  const auto resMgr = New<UI::UIRes::UIResMgr>();
  Ref<UI::UIRes::UIResBundle> bundle = resMgr->GetBundleByUrl("ui/c0", "");
  size_t made = 0;
  for (; bundle; bundle = bundle->parentBundle()) ++made;
  // The chain is cut, not refused: c0 is made with its ancestors up to c255, and that last bundle
  // simply has no parent. The loop above ends at that missing parent.
  EXPECT_EQ(made, 256u) << "the bundles made before the cut";
  EXPECT_EQ(log.Count("parents deep; that parent link is left out"), 1);
}

TEST_F(UiConfiguration, ABundleIsKeptFromBecomingItsOwnAncestorAcrossJoinedChains) {
  // y tops x and z; v tops w; then the larger tree goes under the smaller one, which keeps its top.
  const char* const entries[][2] = {{"x", "y"}, {"z", "x"}, {"w", "v"}, {"y", "w"}, {"v", "z"}, {"v", "q"}};
  // The first four entries join into one chain, from the top v, w, y, x, z. Putting v under z
  // would close it and is refused. A refused entry does not use up the bundle's place for a
  // parent, so v can still go under q.
  for (const auto& [bundle, parent] : entries) cfgMgr->CheckBundleParentAndChildren(bundle, parent);
  EXPECT_EQ(log.Count("\"v\" would be its own ancestor through \"z\""), 1);
  EXPECT_EQ(cfgMgr->GetBundleParentName("y"), "w");
  EXPECT_EQ(cfgMgr->GetBundleParentName("v"), "q");
  // Since the last entry q is the top of the whole tree and x lies below it. The check has to find
  // that top through the earlier joins.
  cfgMgr->CheckBundleParentAndChildren("q", "x");
  EXPECT_EQ(log.Count("\"q\" would be its own ancestor through \"x\""), 1);

  // One chain listed from the top down, so that each entry hangs under all before it, and closed by its top naming
  // its bottom: sixteen times the entries take about sixteen times as long, where walking up the chain from each new
  // parent would take some 256 times.
  constexpr int kFew = 625, kTimes = 16;
  struct Chain {
    Ref<CUiBundleCfg> bundles = New<CUiBundleCfg>();
    // Each chain is read by a manager of its own, so that no reading empties the maps of the other.
    Ref<UIGCfgMgr> reader = New<UIGCfgMgr>();
  };
  const auto chain = [](int count) {
    Chain made;
    const auto add = [&](int bundle, int parent) {
      const auto entry = New<UiBundleNote>();
      entry->BundleName = fmt::format("ui/chain/b{}", bundle);
      entry->ParentName = fmt::format("ui/chain/b{}", parent);
      made.bundles->UiBundleCfg->Add(entry);
    };
    // For a count of 3 this adds b2 under b3, b1 under b2 and b0 under b1; the line after the loop
    // then adds b3 under b0, which closes the circle.
    for (int i = count; i > 0; --i) add(i - 1, i);
    add(count, 0);
    return made;
  };
  const auto read = [](const Chain& made) { made.reader->ParseBundleCfgsJsons(made.bundles); };
  // The limit is 64 for 16 times the entries. Linear work grows about 16 times, which leaves room
  // for an uneven clock, while quadratic work would grow 256 times and fail.
  EXPECT_LT(TimeGrowth(kFew, kTimes, chain, read), 4 * kTimes);
  // The chains read for timing closed their circles too and logged it. Clearing makes the count
  // below that of a single reading.
  log.Clear();
  cfgMgr->ParseBundleCfgsJsons(chain(kFew).bundles);
  EXPECT_EQ(log.Count(fmt::format("\"ui/chain/b{}\" would be its own ancestor through \"ui/chain/b0\"", kFew)), 1);
  EXPECT_EQ(cfgMgr->GetBundleParentName(fmt::format("ui/chain/b{}", kFew)), std::nullopt);
  EXPECT_EQ(cfgMgr->GetBundleParentName("ui/chain/b0"), "ui/chain/b1");
}

TEST_F(UiConfiguration, RichTextImagesAreRegisteredInFileOrder) {
  ParseSample();
  // The registry is static and not part of the manager. The reference is kept across the second
  // parse, which empties this same list in place.
  const List<Ref<TextImageCfgData>>& images = TextImageCfgData::registry();
  ASSERT_EQ(images.Count(), 2);
  EXPECT_EQ(images[0]->id, "smile");
  EXPECT_EQ(images[0]->offY, -4);
  EXPECT_EQ(TextImageCfgData::Find("wink")->width, 30);
  cfgMgr->ParseUiCfgJson(CfgRecord::ReadFile(R"({"uiCfgs":{}})"));
  EXPECT_EQ(images.Count(), 0);
}

TEST_F(UiConfiguration, AnEmojisOffsetsMayHaveFractionsAndABadNumberNamesItsEntryAndField) {
  // Builds a file of two emojis: a valid one at index 0, then "grin" with the given fields, so
  // that an error has to name entry 1. The doubled braces are fmt's way of writing single ones.
  const auto parse = [&](std::string_view fields) {
    cfgMgr->ParseUiCfgJson(CfgRecord::ReadFile(fmt::format(
        R"({{"uiCfgs":{{"emojiCfgs":{{"emojiCfg":[{{"id":"a","size":"1","width":"1","offX":"0","offY":"0"}},
            {{"id":"grin",{}}}]}}}}}})",
        fields)));
  };
  parse(R"("size":"24","width":"2","offX":"1.5","offY":"-2.25")");
  EXPECT_EQ(TextImageCfgData::Find("grin")->offX, 1.5f);
  EXPECT_EQ(TextImageCfgData::Find("grin")->offY, -2.25f);
  // A width has to be whole, so "2.5" is refused there although 1.5 is a valid offset. For offsets
  // the refusals cover NaN and infinity in several spellings, hexadecimal, and 1e39, which is
  // above the largest float, about 3.4e38.
  struct Bad {
    const char* fields;
    const char* error;
  };
  // Offsets must be finite, in every spelling the number reader knows for the others.
  const Bad bad[] = {
      {R"("size":"24","width":"2.5","offX":"0","offY":"0")", R"("width" is "2.5")"},
      {R"("size":"24","width":"2","offX":"NaN","offY":"0")", R"("offX" is "NaN")"},
      {R"("size":"24","width":"2","offX":"0","offY":"Infinity")", R"("offY" is "Infinity")"},
      {R"("size":"24","width":"2","offX":"-inf","offY":"0")", R"("offX" is "-inf")"},
      {R"("size":"24","width":"2","offX":"0","offY":"-nan")", R"("offY" is "-nan")"},
      {R"("size":"24","width":"2","offX":" +INFINITY ","offY":"0")", R"("offX" is " +INFINITY ")"},
      {R"-("size":"24","width":"2","offX":"0","offY":"nan(1)")-", R"-("offY" is "nan(1)")-"},
      {R"("size":"24","width":"2","offX":"0x1p3","offY":"0")", R"("offX" is "0x1p3")"},
      {R"("size":"24","width":"2","offX":"0","offY":"1e39")", R"("offY" is "1e39")"},
  };
  for (const Bad& entry : bad) {
    try {
      parse(entry.fields);
      // Reached only when the parse did not throw. It notes the failure and lets the loop go on to
      // the remaining entries.
      ADD_FAILURE() << entry.fields << " was taken";
    } catch (const FormatError& error) {
      // The whole message is compared, so the index, the id, the field and the text exactly as
      // written, spaces included, are all part of what callers can rely on.
      EXPECT_EQ(error.what(), fmt::format(R"(emoji 1 ("grin"): {}, which is no number)", entry.error));
    }
    // The good parse above registered a "grin", so null here shows that a failed parse keeps
    // neither that earlier entry nor a half-read new one.
    EXPECT_EQ(TextImageCfgData::Find("grin"), nullptr) << entry.fields;
  }
}

TEST_F(UiConfiguration, ASearchForAKeyFindsItInEveryBranch) {
  const Ref<JsonCfgs> root = CfgRecord::ReadFile(ReadText("tests/ui/ui_cfg.json"));
  Common::Common::ParseJsonUtil::ParstJsonObj("cfgID", root);
  std::vector<std::string> found;
  // The search leaves its results in a static dictionary keyed by the value found, so the keys are
  // copied out before the next search. The repeated b1 gives one key, and a record with an empty
  // id still appears, as "".
  for (const Any& key : Common::Common::ParseJsonUtil::Dic().Keys()) found.push_back(key.text());
  // Records with the key are not searched further: "b1text" lies inside "b1".
  EXPECT_EQ(found, (std::vector<std::string>{"title", "plain", "glow", "odd", "b1", "b2", "", "t", "u", "in", "sv", "l",
                                             "p"}));
  // The field's own name finds the same.
  Common::Common::ParseJsonUtil::ParstJsonObj("CfgID", root);
  EXPECT_EQ(Common::Common::ParseJsonUtil::Dic().Count(), int(found.size()));
}

}  // namespace
