/*
 * Plays taps, drags, keys, typed text and compositions into a text field on a test canvas, and
 * checks its text, caret, selection, label and events. Injected keys and text wait for the frames
 * that follow, so a test queues them and settles before it reads, while setters and
 * ActivateInputField show their effect at once. The fixture gathers what its fields report in two
 * lists, one for changes and one for finished edits. It also fails a test that has logged an
 * error, so the cases that break off an edit must do it quietly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/text/utf8.h"
#include "engine/controls/events/event_trigger.h"
#include "engine/controls/text_input/input_field.h"
#include "engine/input/clipboard.h"
#include "support/test_bundles.h"
#include "support/test_canvas.h"

namespace Engine {
namespace {

using namespace TestInput;

struct Fields : testing::Test, TestCanvas {
  Fields() : TestCanvas(Options::Display::None) {}
  // The lists are members and go before the canvas base does, so an edit that ended any later than
  // this body would report to vectors that are gone.
  ~Fields() override {
    EXPECT_EQ(log.Errors(), "");
    // A field that is still being edited ends its edit as it goes, and tells the lists below.
    root->DestroyNow();
  }

  /// A white box with a black label of size 20 that is inset by 4, and a placeholder.
  Ref<InputField> AddField(const Rect& place) {
    const Ref<Node> box = AddBox(place);
    const Ref<InputField> field = box->AddComponent<InputField>();
    field->set_textComponent(AddLabel(box, ""));
    field->set_placeholder(AddLabel(box, "名字"));
    // The listeners capture just the fixture, so a second field made here reports to the same two
    // lists, and an entry does not tell which field it came from.
    field->onValueChanged().AddListener([this](const std::string& text) { changes.push_back(text); });
    field->onEndEdit().AddListener([this](const std::string& text) { ends.push_back(text); });
    return field;
  }
  Ref<Label> AddLabel(const Ref<Node>& box, const std::string& text) {
    const Ref<Label> label = New<Node>("Text", *box)->AddComponent<Label>();
    label->rectTransform().Stretch(4);
    label->set_color(Color::black);
    label->set_fontSize(20);
    label->set_alignment(TextAnchor::MiddleLeft);
    label->set_text(text);
    return label;
  }

  // The whole text goes in as one event, so "hello" makes one change and not five.
  static void Type(const std::string& text) { Input::Inject(TextEvent{text}); }
  static void Compose(const std::string& text) {
    // The cursor is put at the end of the composition and counted in characters: "中" is three
    // bytes long but gives 1.
    Input::Inject(CompositionEvent{text, static_cast<int>(Utf8::Length(text))});
  }
  // Both events are just queued here; the key does its work while later frames run.
  static void Hit(KeyCode key) { KeyDown(key), KeyUp(key); }
  static void With(KeyCode modifier, KeyCode key) { KeyDown(modifier), Hit(key), KeyUp(modifier); }
  /// Every key takes two frames.
  void Settle() { RunFrames(12); }

  std::string Selection(const InputField& field) const {
    // Positions count characters, not bytes, so the UTF-8 text is decoded before it is cut. A
    // selection made leftward has its anchor on the right, hence the min and max: anchor 3 and
    // focus 0 in "one two" give "one".
    const std::u32string all = Utf8::Decode(field.text());
    const int start = std::min(field.selectionAnchorPosition(), field.selectionFocusPosition());
    const int end = std::max(field.selectionAnchorPosition(), field.selectionFocusPosition());
    return Utf8::Encode(std::u32string_view(all).substr(start, end - start));
  }
  // The label may differ from text(): a password shows as asterisks, a composition is put in at
  // the caret, and a long line is cut to what fits.
  std::string Shown(const InputField& field) const { return field.textComponent()->text(); }

  // It spans 10..190 x 80..120 on screen and its label 14..186, so taps at 14 and 186 hit the
  // label's edges. It is made before the lists that its listeners fill, so AddField must not raise
  // a change or an end.
  const Ref<InputField> field = AddField({10, 80, 180, 40});
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(Fields, AClickStartsTheEditOnceAndTypingGoesToTheCaret) {
  EXPECT_TRUE(field->placeholder()->enabled());
  Tap({100, 100});
  EXPECT_TRUE(field->isFocused());
  // A second tap on the field must not end the edit: the list of ends is still empty further down.
  Tap({100, 100});
  Type("hello");
  // The caret goes from 5 to 3, and Backspace takes the "l" before it: "helo", caret 2. Then "L"
  // goes in at 2, which gives "heLlo" with the caret at 3, and Delete takes the "l" after it.
  Hit(KeyCode::LeftArrow), Hit(KeyCode::LeftArrow), Hit(KeyCode::Backspace);
  Type("L"), Hit(KeyCode::Delete);
  Settle();
  EXPECT_EQ(field->text(), "heLo");
  EXPECT_EQ(changes, (std::vector<std::string>{"hello", "helo", "heLlo", "heLo"}));
  EXPECT_FALSE(field->placeholder()->enabled());
  EXPECT_EQ(field->caretPosition(), 3);
  EXPECT_TRUE(ends.empty());

  // Ctrl with the arrows goes by words, and shift selects.
  field->set_text("one two, three");
  // The caret was still at 3 after set_text, so Home with shift selects back from there to 0.
  With(KeyCode::LeftShift, KeyCode::Home);
  Settle();
  EXPECT_EQ(Selection(*field), "one");
  Hit(KeyCode::End);
  // Both modifiers stay down over the two arrows: the caret goes from 14 to 9, before "three", and
  // then to 4, before "two".
  KeyDown(KeyCode::LeftControl), KeyDown(KeyCode::LeftShift), Hit(KeyCode::LeftArrow), Hit(KeyCode::LeftArrow);
  KeyUp(KeyCode::LeftShift), KeyUp(KeyCode::LeftControl);
  Settle();
  EXPECT_EQ(Selection(*field), "two, three");
  Type("2");
  Settle();
  EXPECT_EQ(field->text(), "one 2");

  // On a single line Return ends the edit. What is typed next has no field to go to, and the tap
  // outside finds no edit to end, so the list keeps its one entry.
  Hit(KeyCode::Return);
  Settle();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"one 2"}));
  Type("lost");
  Tap({195, 195});
  Settle();
  EXPECT_EQ(field->text(), "one 2");
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(Fields, ClicksAndDragsPlaceTheCaretAndSelect) {
  field->set_text("abcdef");
  Tap({100, 100});
  EXPECT_EQ(field->caretPosition(), 6);
  Tap({14, 100});
  EXPECT_EQ(field->caretPosition(), 0);
  Press({14, 100});
  RunFrames();
  // The first move takes the pointer far enough from the press to count as a drag. The second ends
  // at the label's right edge, so the focus goes to 6 while the anchor stays at 0.
  Move({60, 100});
  Move({186, 100});
  RunFrames(2);
  Release({186, 100});
  RunFrames(2);
  EXPECT_EQ(Selection(*field), "abcdef");
  EXPECT_EQ(field->selectionAnchorPosition(), 0);

  // A drag that starts on a field out of its edit is its parent's.
  field->DeactivateInputField();
  int scrolled = 0;
  // The trigger sits on the parent, so a drag that begins on the field gets there only if the
  // field lets it through.
  EventTrigger& trigger = *field->node().parent()->AddComponent<EventTrigger>();
  trigger.AddListener(UiEvent::Drag, [&](const Ref<PointerEventData>&) { ++scrolled; });
  Press({14, 100});
  RunFrames();
  Move({60, 100});
  RunFrames();
  Release({60, 100});
  RunFrames(2);
  EXPECT_GT(scrolled, 0);
  EXPECT_EQ(Selection(*field), "");

  // A click with shift held takes the selection from where it started to the click.
  Tap({14, 100});
  KeyDown(KeyCode::RightShift);
  Tap({186, 100});
  EXPECT_EQ(Selection(*field), "abcdef");
}

TEST_F(Fields, CopyCutAndPasteGoThroughTheClipboard) {
  field->set_text("复制这个");
  // Starting an edit from code selects the whole text, and that can be read without running a
  // frame.
  field->ActivateInputField();
  EXPECT_EQ(Selection(*field), "复制这个");
  With(KeyCode::LeftControl, KeyCode::C);
  // End drops the selection, so the paste goes in after the four characters instead of replacing
  // them.
  Hit(KeyCode::End);
  With(KeyCode::RightControl, KeyCode::V);
  Settle();
  EXPECT_EQ(Clipboard::text(), "复制这个");
  EXPECT_EQ(field->text(), "复制这个复制这个");
  With(KeyCode::LeftControl, KeyCode::A), With(KeyCode::LeftControl, KeyCode::X);
  Settle();
  EXPECT_EQ(field->text(), "");

  // Pasted line ends are dropped on one line, and become line feeds on several.
  Clipboard::set_text("a\r\nb\rc");
  // "\r\n" counts as one line end and so does a lone "\r": the paste gives "abc" here and
  // "a\nb\nc" further down, where Return adds the last "\n" without ending the edit.
  With(KeyCode::LeftControl, KeyCode::V);
  Settle();
  EXPECT_EQ(field->text(), "abc");
  field->set_text("");
  field->set_lineType(LineType::MultiLineNewline);
  With(KeyCode::LeftControl, KeyCode::V), Hit(KeyCode::Return);
  Settle();
  EXPECT_EQ(field->text(), "a\nb\nc\n");
  EXPECT_TRUE(field->isFocused());

  // A password is neither copied nor cut.
  field->set_contentType(ContentType::Password);
  field->set_text("secret");
  field->SelectAll();
  With(KeyCode::LeftControl, KeyCode::C), With(KeyCode::LeftControl, KeyCode::X);
  Settle();
  EXPECT_EQ(Clipboard::text(), "a\r\nb\rc");
  EXPECT_EQ(field->text(), "secret");
  EXPECT_EQ(Shown(*field), "******");
  // The field was on MultiLineNewline until the password type put it back on a single line.
  EXPECT_EQ(field->lineType(), LineType::SingleLine);
  // A composition is masked as well: six characters of text and two being composed make eight
  // asterisks.
  Hit(KeyCode::End), Compose("ab");
  Settle();
  EXPECT_EQ(Shown(*field), "********");
}

TEST_F(Fields, ContentTypesTakeOnlyTheirCharacters) {
  struct Case {
    ContentType type;
    std::string given;
    std::string kept;
  };
  // The field is on a single line, so Standard keeps the tab but drops the line feed. A minus
  // stays only in front and a decimal point only once. Name capitalizes each word, joins double
  // spaces and keeps one apostrophe, while a Chinese name passes unchanged. An e-mail address
  // loses its leading dot, the second of two dots in a row and the second "@".
  const Case cases[] = {
      {ContentType::Standard, "a\tb\nc\x01", "a\tbc"},
      {ContentType::IntegerNumber, "-12-3a4", "-1234"},
      {ContentType::DecimalNumber, "1.2.3-", "1.23"},
      {ContentType::Alphanumeric, "ab c_9中", "abc9"},
      {ContentType::Name, "john  o'ne'il smith", "John O'neil Smith"},
      {ContentType::Name, "李 小龙", "李 小龙"},
      {ContentType::EmailAddress, ".a..b@@c.d+e", "a.b@c.d+e"},
      {ContentType::Pin, "12ab-34", "1234"},
      {ContentType::Password, "pass word", "pass word"},
  };
  for (const Case& one : cases) {
    field->set_contentType(one.type);
    field->set_text(one.given);
    EXPECT_EQ(field->text(), one.kept) << one.given;
  }

  // Typing checks each character against what is already there.
  field->set_contentType(ContentType::IntegerNumber);
  field->set_text("12");
  field->ActivateInputField();
  Hit(KeyCode::Home);
  // The first minus lands in front of "12"; the second would follow it and is refused. At the end
  // of "-12" the minus of "-3" is refused too, but its 3 is kept.
  Type("-"), Type("-");
  Hit(KeyCode::End);
  Type("-3");
  Settle();
  EXPECT_EQ(field->text(), "-123");

  // The two settings hold each other in step: a line type that IntegerNumber does not allow turns
  // the content type to Custom, and Pin forces the single line back. Setting the line type that
  // the field already has leaves Pin alone.
  field->set_lineType(LineType::MultiLineSubmit);
  EXPECT_EQ(field->contentType(), ContentType::Custom);
  field->set_contentType(ContentType::Pin);
  EXPECT_EQ(field->lineType(), LineType::SingleLine);
  field->set_lineType(LineType::SingleLine);
  EXPECT_EQ(field->contentType(), ContentType::Pin);
}

TEST_F(Fields, TheLimitCountsCharactersAndAHugePasteIsCutWithALogLine) {
  field->set_text("中文字符多");
  // A new limit cuts the present text at once. It counts characters: the four that stay are 12
  // bytes.
  field->set_characterLimit(4);
  EXPECT_EQ(field->text(), "中文字符");
  field->ActivateInputField();
  Hit(KeyCode::End);
  Type("再");
  Settle();
  EXPECT_EQ(field->text(), "中文字符");

  // Each piece is 42 bytes but 22 characters, and 21 once its line feed is dropped, so a megabyte
  // still holds over 500,000 characters.
  std::string megabyte;
  while (megabyte.size() < (1 << 20)) megabyte += "一二三四五六七八九十 0123456789\n";
  Clipboard::set_text(megabyte);
  // Zero means no limit of the field's own; MaxCharacters still holds, which is the 16384 in the
  // log line.
  field->set_characterLimit(0);
  field->SelectAll();
  With(KeyCode::LeftControl, KeyCode::V);
  Settle();
  EXPECT_EQ(Utf8::Length(field->text()), static_cast<size_t>(InputField::MaxCharacters));
  EXPECT_EQ(log.Count("was cut to the 16384 that fit"), 1);
  // The label gets just the stretch that fits its width, not the thousands of characters behind
  // it.
  EXPECT_LT(Utf8::Length(Shown(*field)), 20u);

  field->set_characterLimit(10);
  field->set_text("");
  With(KeyCode::LeftControl, KeyCode::V);
  Settle();
  EXPECT_EQ(field->text(), "一二三四五六七八九十");
  EXPECT_EQ(log.Count("was cut to the 10 that fit"), 1);
}

TEST_F(Fields, ACompositionShowsInlineUntilItIsTyped) {
  field->set_text("ab");
  field->ActivateInputField();
  // The caret stands between "a" and "b", so the composition has text on both sides.
  Hit(KeyCode::End), Hit(KeyCode::LeftArrow);
  Settle();
  changes.clear();
  Compose("zhong");
  // While a composition is open Backspace is not for the text: with the caret at 1 it would
  // otherwise delete the "a".
  Hit(KeyCode::Backspace);
  Settle();
  EXPECT_EQ(Shown(*field), "azhongb");
  EXPECT_EQ(field->compositionString(), "zhong");
  EXPECT_EQ(field->text(), "ab");
  EXPECT_FALSE(field->placeholder()->enabled());
  Compose("中");
  // Typed text closes the composition without an empty one being sent first. The list of changes
  // then holds one entry, so composing by itself reports nothing.
  Type("中");
  Settle();
  EXPECT_EQ(field->text(), "a中b");
  EXPECT_EQ(Shown(*field), "a中b");
  EXPECT_EQ(field->compositionString(), "");
  EXPECT_EQ(changes, (std::vector<std::string>{"a中b"}));

  // One that is given up leaves the text as it was; Escape brings back the text of the edit's start.
  Compose("guo"), Compose("");
  Settle();
  EXPECT_EQ(Shown(*field), "a中b");
  // The edit began with "ab", so that is what comes back, and the end of the edit reports it
  // instead of "a中b".
  Hit(KeyCode::Escape);
  Settle();
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(ends, (std::vector<std::string>{"ab"}));
}

TEST_F(Fields, OnlyOneFieldHasTheKeyboardAndSelectingMayNotStartAnEdit) {
  const Ref<InputField> other = AddField({10, 20, 180, 40});
  field->ActivateInputField();
  Tap({100, 40});
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(other->isFocused());
  EXPECT_EQ(ends.size(), 1u);
  // Starting an edit that is already on is harmless; starting one on the first field then takes
  // the keyboard from the second.
  other->ActivateInputField();
  field->ActivateInputField();
  EXPECT_FALSE(other->isFocused());

  field->DeactivateInputField();
  // Being selected and being edited are separate states: with this off, a tap makes the field the
  // selected one and goes no further.
  field->set_shouldActivateOnSelect(false);
  Tap({100, 100});
  EXPECT_EQ(events->selected(), &field->node());
  EXPECT_FALSE(field->isFocused());
  // Return on a selected field starts its edit.
  Hit(KeyCode::Return);
  RunFrames();
  EXPECT_TRUE(field->isFocused());
  field->set_readOnly(true);
  Type("x");
  Hit(KeyCode::Backspace);
  Settle();
  EXPECT_EQ(field->text(), "");

  // A field that a script gave the keyboard loses it to a click elsewhere too.
  other->ActivateInputField();
  Tap({195, 195});
  EXPECT_FALSE(other->isFocused());

  // Without its label it cannot go on.
  other->ActivateInputField();
  // The next key finds no label to work with, and the edit has to end without an error, since the
  // fixture checks the log.
  other->textComponent()->node().DestroyNow();
  Type("x"), Hit(KeyCode::LeftArrow);
  Settle();
  EXPECT_FALSE(other->isFocused());
}

TEST_F(Fields, ACopyOfAFieldThatWasEditedEditsWithACaretOfItsOwn) {
  Tap({100, 100});
  Type("abc");
  Settle();
  field->DeactivateInputField();
  // The caret is a child node that an edit leaves behind, so the clone takes a copy of it along.
  // The clone must use that one, neither adding a second nor drawing with the original's.
  const Ref<Node> copy = field->node().Clone(root);
  const Ref<InputField> other = copy->GetComponent<InputField>();
  other->ActivateInputField();
  // Starting the edit selected the copied "abc", so "x" replaces it.
  Type("x");
  Settle();
  EXPECT_EQ(other->text(), "x");
  EXPECT_EQ(field->text(), "abc");
  const auto caretsOf = [](const Node& box) {
    return std::ranges::count_if(box.children(),
                                 [](const Ref<Node>& child) { return child->GetComponent<InputCaret>() != nullptr; });
  };
  EXPECT_EQ(caretsOf(*copy), 1);
  EXPECT_EQ(caretsOf(field->node()), 1);
}

// A template stores the text as it is written: the field holds it to its own rules once it is made.
TEST_F(Fields, ATemplatesTextKeepsToTheTypeAndTheLimit) {
  // The letter is dropped before the limit counts: "1a2345" becomes "12345" and then "123".
  // Cutting first would leave "1a2", and so "12".
  const auto bundle = OpenBundle("field.ab", {{"field.node.json", R"({"components": [
      {"class": "InputField", "contentType": "IntegerNumber", "characterLimit": 3, "text": "1a2345"}]})"}});
  const Ref<Node> copy = bundle->LoadAsset<Node>("field")->Clone(root);
  EXPECT_EQ(copy->GetComponent<InputField>()->text(), "123");
}

TEST_F(Fields, AListenerMayEndTheEditOrDestroyTheField) {
  field->ActivateInputField();
  field->onValueChanged().AddListener([this](const std::string& text) {
    if (text == "a") field->DeactivateInputField();
    if (text == "ab") field->node().DestroyNow();
  });
  // Both texts are queued before a frame runs. The listener ends the edit on "a", so "b" arrives
  // with no edit to take it.
  Type("a"), Type("b");
  RunFrames();
  EXPECT_EQ(field->text(), "a");
  field->ActivateInputField();
  Hit(KeyCode::End);
  // The listener destroys the field while that field is still reporting "ab", and "c" comes after
  // it.
  Type("b"), Type("c");
  Settle();
  // The reference itself outlives the field and tests false once its target is destroyed.
  EXPECT_FALSE(field);
  EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab"}));
}

TEST_F(Fields, ArrowsHomeAndEndFollowTheLinesOfSeveral) {
  field->rectTransform().set_sizeDelta({180, 120});
  field->set_lineType(LineType::MultiLineNewline);
  field->set_text("ab\ncdef\ngh");
  field->ActivateInputField();
  std::vector<int> carets;
  // The lines start at 0, 3 and 8, and the text ends at 10. Up from 10 keeps column 2 and gives 5.
  // Down from 7, the end of "cdef", stops at 10, and the next Up gives 5 again, not 7. Up on the
  // first line goes to 0.
  for (const KeyCode key : {KeyCode::End, KeyCode::UpArrow, KeyCode::Home, KeyCode::End, KeyCode::DownArrow,
                            KeyCode::UpArrow, KeyCode::UpArrow, KeyCode::UpArrow}) {
    Hit(key);
    Settle();
    carets.push_back(field->caretPosition());
  }
  EXPECT_EQ(carets, (std::vector<int>{10, 5, 3, 7, 10, 5, 2, 0}));
  // With control, End goes to the end of the whole text, not of the first line, where the caret
  // is.
  With(KeyCode::LeftControl, KeyCode::End);
  Settle();
  EXPECT_EQ(field->caretPosition(), 10);
  Hit(KeyCode::UpArrow);
  Settle();
  EXPECT_EQ(field->caretPosition(), 5);
}

TEST_F(Fields, ALongLineScrollsToKeepTheCaretInView) {
  field->set_text("0123456789abcdefghijklmnopqrstuvwxyz");
  field->ActivateInputField();
  Hit(KeyCode::End);
  Settle();
  const std::string end = Shown(*field);
  EXPECT_LT(end.size(), field->text().size());
  EXPECT_TRUE(field->text().ends_with(end)) << end;
  Hit(KeyCode::Home);
  Settle();
  EXPECT_TRUE(field->text().starts_with(Shown(*field))) << Shown(*field);
  EXPECT_EQ(Shown(*field).size(), end.size());

  // Out of the edit it shows its start, as much as its rectangle holds whenever that changes.
  field->DeactivateInputField();
  // With no width the inset label has no room at all, and the field hands it the whole text
  // instead of cutting it. The cut follows the rectangle at once, without a frame.
  field->rectTransform().set_sizeDelta({0, 40});
  EXPECT_EQ(Shown(*field), field->text());
  field->rectTransform().set_sizeDelta({180, 40});
  EXPECT_EQ(Shown(*field).size(), end.size());
}

}  // namespace
}  // namespace Engine
