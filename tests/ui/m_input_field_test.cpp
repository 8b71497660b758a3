/*
 * Drives an input field on a small offscreen canvas with injected taps, text and keys, then checks
 * its text, its events and the settings it reports. The fixture builds the engine control and its
 * two labels first and adds the field widget last, and its listeners write to counters and lists
 * that the tests compare. Injected input needs frames to take effect, so tests call Settle before
 * they read its results, while direct setters are checked at once. The click handler is static and
 * not tied to one field, so the fixture installs it before a field exists and clears it at the
 * end.
 */
#include <gtest/gtest.h>

#include "base/text/utf8.h"
#include "engine/controls/text/label.h"
#include "skin_widgets.h"
#include "support/test_canvas.h"
#include "ui/framework/core/cfg/cfg_record.h"
#include "ui/framework/core/iu.h"
#include "ui/widgets/input/m_input_field.h"

namespace {

using namespace TestInput;
using Engine::ContentType;
using Engine::KeyCode;
using UI::MUI::MInputField;
using UI::MUI::MText;
using UI::UiEvent::UiEvtDataBase;
using UI::UiEvent::UiEvtEnum;

struct InputFields : testing::Test, TestCanvas {
  InputFields() : TestCanvas(Engine::Options::Display::Offscreen, 200, 120) {
    // InstMgrs runs first and the manual resource manager is assigned after it, so that the manual
    // one is in place when a test builds its field.
    IU::InstMgrs();
    IU::resMgr = New<UiTest::ManualResMgr>();
    // What a game's handler does: a click starts the edit.
    MInputField::set_OnInputFieldClickFunc([this](const Ref<UiEvtDataBase>& evt, const Any&) {
      ++clicks;
      Cast<MInputField>(evt->evtUI.Lock())->uInputField()->ActivateInputField();
    });
  }
  ~InputFields() override {
    // The handler captures this fixture but is stored statically, so it has to go before the
    // fixture does. This also drops a handler that a test installed over it, which may capture
    // that test's locals.
    MInputField::set_OnInputFieldClickFunc(nullptr);
    EXPECT_EQ(log.Errors(), "");
    root->DestroyNow();
  }

  /// A grey box with a field control, a label and a placeholder, each with its text widget, and the widget.
  Ref<MInputField> Field(const Rect& place) {
    const Ref<Engine::Node> box = AddBox(place, nullptr, Color(0.8f, 0.8f, 0.8f));
    const Ref<Engine::InputField> control = box->AddComponent<Engine::InputField>();
    control->set_textComponent(Label(box, ""));
    control->set_placeholder(Label(box, "名字"));
    // The widget is added last, when the control already has its text and placeholder; the tests
    // expect to reach both through mText and mPlaceholder.
    const Ref<MInputField> field = box->AddComponent<MInputField>();
    field->AddEventListener(UiEvtEnum::ValueChange, [this](const Ref<UiEvtDataBase>& evt, const Any&) {
      // The text is read back from the field during the event, so each entry is what a listener
      // sees at that moment.
      changes.push_back(Cast<MInputField>(evt->evtUI.Lock())->text());
    });
    return field;
  }
  Ref<Engine::Label> Label(const Ref<Engine::Node>& box, const std::string& text) {
    const Ref<Engine::Node> node = New<Engine::Node>("Text", *box);
    const Ref<Engine::Label> label = node->AddComponent<Engine::Label>();
    label->rectTransform().Stretch(4);
    label->set_color(Color::black);
    label->set_fontSize(20);
    label->set_alignment(Engine::TextAnchor::MiddleLeft);
    label->set_text(text);
    // MText sits on the label's own node, which lets a test go from the control's textComponent to
    // the widget that the field should return.
    node->AddComponent<MText>();
    return label;
  }
  void Focus(const Ref<MInputField>& field) {
    field->AddEventListener(UiEvtEnum::GetFocused,
                            [this](const Ref<UiEvtDataBase>&, const Any&) { focus.push_back("in"); });
    field->AddEventListener(UiEvtEnum::LossFocused,
                            [this](const Ref<UiEvtDataBase>&, const Any&) { focus.push_back("out"); });
  }
  static void Type(const std::string& text) { Engine::Input::Inject(Engine::TextEvent{text}); }
  static void Compose(const std::string& text) {
    Engine::Input::Inject(Engine::CompositionEvent{text, static_cast<int>(Utf8::Length(text))});
  }
  // The comma operator keeps the press before the release, and no frame runs between them.
  static void Hit(KeyCode key) { KeyDown(key), KeyUp(key); }
  void Settle() { RunFrames(8); }

  int clicks = 0;
  std::vector<std::string> changes;
  std::vector<std::string> focus;
};

TEST_F(InputFields, AClickGoesToTheHandlerWhichStartsTheEditAndChineseTypingRaisesOneChangeEach) {
  const Ref<MInputField> field = Field({10, 60, 180, 40});
  Focus(field);
  // Selecting the control does not start an edit, so the focus checked below has to come from the
  // handler's ActivateInputField.
  EXPECT_FALSE(field->uInputField()->shouldActivateOnSelect());
  EXPECT_EQ(field->mPlaceholder()->text(), "名字");
  EXPECT_EQ(field->mText(), field->uInputField()->textComponent()->node().GetComponent<MText>());

  RunFrames(1);
  Shoot("input_placeholder");
  // The field spans x 10 to 190 and y 60 to 100, so this hits its centre.
  Tap({100, 80});
  Settle();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(field->isFocused());
  // An input method's composition shows inline and changes nothing until it is typed.
  Compose("nihao");
  Settle();
  Shoot("input_composing");
  EXPECT_EQ(field->mText()->text(), "nihao");
  EXPECT_TRUE(changes.empty());
  // The composition is replaced by the chosen characters before they arrive as typed text; only
  // the typed text may count as a change.
  Compose("你好");
  Type("你好");
  Settle();
  Type("世界");
  Hit(KeyCode::Backspace);
  Settle();
  Shoot("input_chinese");
  EXPECT_EQ(field->text(), "你好世");
  // One injected text gives one change however many characters it holds. Backspace removes the
  // whole of 界, not one of its three UTF-8 bytes.
  EXPECT_EQ(changes, (std::vector<std::string>{"你好", "你好世界", "你好世"}));

  // A script write is reported as any other change; the focus events came once each.
  field->set_text("再见");
  EXPECT_EQ(changes.back(), "再见");
  Hit(KeyCode::Return);
  Settle();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(focus, (std::vector<std::string>{"in", "out"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputFields, APasswordFieldShowsMasksAndTheFormsOfEachSettingAgree) {
  const Ref<MInputField> field = Field({10, 60, 180, 40});
  // The number form selects the same setting as the enum: 7 reads back as Password.
  field->set_contentTypeNum(7);
  EXPECT_EQ(field->contentType(), ContentType::Password);
  Tap({100, 80});
  Type("abc");
  Settle();
  Shoot("input_password");
  // The field keeps the real text while its label shows one mask for each character.
  EXPECT_EQ(field->text(), "abc");
  EXPECT_EQ(field->mText()->text(), "***");

  field->set_readOnlyStr("true");
  EXPECT_TRUE(field->readOnly());
  EXPECT_EQ(field->readOnlyStr(), "true");
  // The text stays "abc", so typing is dropped while the field is read-only.
  Type("d");
  Settle();
  EXPECT_EQ(field->text(), "abc");
  // A missing string counts as false, so this makes the field editable again.
  field->set_readOnlyStr(std::nullopt);
  EXPECT_FALSE(field->readOnly());

  // Six digits carry no alpha, so FF is appended: #FF8000 reads back as 0xFF8000FF. The integer
  // form below does the same and turns 0x0080FF into 0x0080FFFF.
  field->set_selectionColorStr("#FF8000");
  EXPECT_EQ(field->selectionColorStr(), "0xFF8000FF");
  field->set_selectionColorInt(0x0080FF);
  EXPECT_EQ(field->selectionColorInt(), 0x0080FFFF);
  field->set_lineTypeNum(2);
  EXPECT_EQ(field->lineType(), Engine::LineType::MultiLineNewline);
  field->set_customCaretColorStr("1");
  EXPECT_TRUE(field->customCaretColor());
  // The limit also applies to text already there: "abc" is cut to "ab" at once.
  field->set_characterLimit(2);
  EXPECT_EQ(field->text(), "ab");
  // A number outside the enum throws instead of being stored, at the upper end here and below zero
  // on the next line.
  EXPECT_THROW(field->set_contentTypeNum(10), InvalidArgument);
  EXPECT_THROW(field->set_lineTypeNum(-1), InvalidArgument);
}

TEST_F(InputFields, ARepeatedWakeListensOnceAndAReleasedFieldIsSilent) {
  const Ref<MInputField> field = Field({10, 60, 180, 40});
  // Building the field has already woken it. If this second wake subscribed again, the write below
  // would be noted twice and one tap would count as two clicks.
  field->TryAwakeUI();
  field->uInputField()->set_text("a");
  EXPECT_EQ(changes, (std::vector<std::string>{"a"}));
  Tap({100, 80});
  Settle();
  EXPECT_EQ(clicks, 1);

  // A handler installed later reaches fields that wake after it, not this one.
  int late = 0;
  // The field keeps the handler it took when it woke, so the next tap raises clicks to 2 and
  // leaves late at 0.
  MInputField::set_OnInputFieldClickFunc([&late](const Ref<UiEvtDataBase>&, const Any&) { ++late; });
  Tap({100, 80});
  Settle();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(late, 0);

  // The control is held here because the field lets go of it on release, and the test still needs
  // to write to it.
  const Ref<Engine::InputField> control = field->uInputField();
  field->Release();
  EXPECT_FALSE(field->uInputField());
  EXPECT_FALSE(field->isFocused());
  EXPECT_THROW(field->text(), NullReference);
  // Listeners may come back after a release; the control's changes no longer reach them.
  field->AddEventListener(UiEvtEnum::ValueChange,
                          [this](const Ref<UiEvtDataBase>&, const Any&) { changes.push_back("after release"); });
  control->set_text("b");
  Tap({100, 80});
  Settle();
  // The one entry is the "a" from before the release; neither the write of "b" nor the last tap
  // added anything.
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_EQ(clicks + late, 2);
}

TEST_F(InputFields, ACloneListensToItsOwnControl) {
  const Ref<MInputField> field = Field({10, 60, 180, 40});
  const Ref<MInputField> copy = Cast<MInputField>(field->CloneUI(root, "Copy"));
  ASSERT_TRUE(copy);
  copy->set_anchoredPosition({100, 20});
  RunFrames(1);
  // The copy has to refer to its own control and its own text; sharing the source's would make an
  // edit of one show in the other.
  EXPECT_NE(copy->uInputField(), field->uInputField());
  EXPECT_EQ(copy->mText()->node().parent().get(), &copy->node());
  // Nobody listens to the copy yet, so this write leaves no entry and "source" is the first.
  copy->set_text("copy");
  field->set_text("source");
  EXPECT_EQ(changes, (std::vector<std::string>{"source"})) << "listeners are not copied";
  copy->AddEventListener(UiEvtEnum::ValueChange,
                         [this](const Ref<UiEvtDataBase>&, const Any&) { changes.push_back("copy heard"); });
  copy->set_text("again");
  EXPECT_EQ(changes.back(), "copy heard");
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(InputFields, AStyleDressesTheFieldItsTextAndItsPlaceholder) {
  // The style is parsed before the field asks for it by cfgID. Its values are strings that the
  // widgets convert, and the two nested records go to the field's text and its placeholder.
  IU::cfgMgr->ParseUiCfgJson(UI::UiCfg::CfgRecord::ReadFile(R"({"uiCfgs": {"uiTypeOptions": {
    "inputFieldCfgs": {"inputFieldCfg": {"cfgID": "name", "transitionNum": "0", "scaleOnDown": "0.9",
                                          "textCfg": {"fontSize": "18"},
                                          "placeholderCfg": {"fontSize": "14", "rgbStr": "0x808080"}}}}}})"));
  const Ref<MInputField> field = Field({10, 60, 180, 40});
  field->set_uiCfgID("name");
  EXPECT_EQ(field->uiCfgTag(), "inputFieldCfgs");
  EXPECT_EQ(field->scaleOnDown(), 0.9f);
  EXPECT_EQ(field->mText()->fontSize(), 18);
  EXPECT_EQ(field->mPlaceholder()->fontSize(), 14);
  EXPECT_EQ(field->mPlaceholder()->rgbStr(), "0x808080FF");
  IU::ReleaseCallbacks();
}

}  // namespace
