#pragma once

#include <string>

#include "base/event.h"
#include "engine/controls/events/selectable.h"
#include "engine/controls/text/label.h"

namespace Engine {

class InputCaret;
class TextGenerator;
struct TypingEvent;

/// What a field accepts and how it shows it. Every type but `Standard`, `Autocorrected` and `Custom` keeps to one line.
/// `Custom` is a line type that was chosen by hand and checks no characters.
enum class ContentType {
  Standard = 0,
  Autocorrected = 1,
  /// Digits, and a minus sign in front.
  IntegerNumber = 2,
  /// The same, with one decimal point.
  DecimalNumber = 3,
  /// The letters A to Z in either case, and digits.
  Alphanumeric = 4,
  /// Letters, single blanks and one apostrophe; each word starts with a capital.
  Name = 5,
  /// Letters, digits, one "@", the symbols that addresses allow, and no two dots in a row.
  EmailAddress = 6,
  /// Shown as asterisks, and never copied.
  Password = 7,
  /// Digits, shown as asterisks.
  Pin = 8,
  Custom = 9,
};

/// Return ends the edit on one line, ends it too while the text wraps, or starts a new line.
enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

/// A text field. Clicking it, selecting it or `ActivateInputField` gives it the keyboard: it then takes typing, the
/// keys that move and select, Ctrl+A, C, X and V through the system's clipboard, and an input method's composition,
/// which it shows inline, underlined, until it is typed. Return or Escape, another selection, or
/// `DeactivateInputField` ends the edit; Escape also brings back the text that the edit started with. What was typed
/// in the frame that started the edit was typed before it, and is dropped.
///
/// Positions count characters (code points), as does `characterLimit`. The label's rich text is switched off, since
/// typed tags must show as typed. A single line scrolls sideways to keep the caret in view; more lines than fit are
/// cut.
class InputField : public Selectable {
 public:
  /// The most that it holds, whatever the character limit: a longer paste or text is cut, with a line in the log.
  static constexpr int MaxCharacters = 16384;

  InputField();
  ~InputField() override;

  /// The label that shows the text.
  PROPERTY const Ref<Label>& textComponent() const { return m_textComponent; }
  void set_textComponent(const Ref<Label>& value);
  /// Shown while the text is empty.
  PROPERTY const Ref<Graphic>& placeholder() const { return m_placeholder; }
  void set_placeholder(const Ref<Graphic>& value);

  /// Writing it checks the characters as typing would, cuts it to the limit, and fires `onValueChanged` if it differs.
  PROPERTY const std::string& text() const { return m_text; }
  void set_text(const std::string& value) { SetText(value, true); }
  void SetTextWithoutNotify(const std::string& value) { SetText(value, false); }

  /// 0 is none. Lowering it cuts the text at once.
  PROPERTY int characterLimit() const { return m_characterLimit; }
  void set_characterLimit(int value);
  /// Also sets the line type of the types that keep to one line.
  PROPERTY ContentType contentType() const { return m_contentType; }
  void set_contentType(ContentType value);
  /// A field of a type that keeps to one line becomes `Custom` when it is given more lines.
  PROPERTY LineType lineType() const { return m_lineType; }
  void set_lineType(LineType value);
  PROPERTY bool multiLine() const { return m_lineType != LineType::SingleLine; }

  /// Blinks a second; 0 keeps it on.
  PROPERTY float caretBlinkRate() const { return m_caretBlinkRate; }
  void set_caretBlinkRate(float value);
  /// In pixels, from 1 to 5.
  PROPERTY int caretWidth() const { return m_caretWidth; }
  void set_caretWidth(int value);
  /// Used only with `customCaretColor`; the caret has the text's colour otherwise.
  PROPERTY const Color& caretColor() const { return m_caretColor; }
  void set_caretColor(const Color& value);
  PROPERTY bool customCaretColor() const { return m_customCaretColor; }
  void set_customCaretColor(bool value);
  /// Drawn behind the selected text.
  PROPERTY const Color& selectionColor() const { return m_selectionColor; }
  void set_selectionColor(const Color& value);

  /// It may be focused, selected and copied from, but not changed by typing.
  PROPERTY bool readOnly() const { return m_readOnly; }
  void set_readOnly(bool value) { m_readOnly = value; }
  /// Whether a phone would hide its own text box above its keyboard. Only kept: the engine draws no such box.
  PROPERTY bool shouldHideMobileInput() const { return m_shouldHideMobileInput; }
  void set_shouldHideMobileInput(bool value) { m_shouldHideMobileInput = value; }
  /// Whether being selected starts the edit. When it does not, a click only selects it.
  PROPERTY bool shouldActivateOnSelect() const { return m_shouldActivateOnSelect; }
  void set_shouldActivateOnSelect(bool value) { m_shouldActivateOnSelect = value; }

  /// Whether it has the keyboard. Only one field has it at a time.
  PROPERTY bool isFocused() const { return m_isFocused; }
  /// Starts the edit with all of the text selected. Does nothing while it is off or already focused.
  void ActivateInputField();
  /// Ends the edit and fires `onEndEdit`. Does nothing unless it is focused.
  void DeactivateInputField();

  /// Where typing goes. Writing it drops the selection.
  PROPERTY int caretPosition() const { return m_focus; }
  void set_caretPosition(int value);
  /// The selection runs from the anchor, where it started, to the focus, where the caret is.
  PROPERTY int selectionAnchorPosition() const { return m_anchor; }
  void set_selectionAnchorPosition(int value);
  PROPERTY int selectionFocusPosition() const { return m_focus; }
  void set_selectionFocusPosition(int value);
  void SelectAll();
  void MoveTextStart(bool shift);
  void MoveTextEnd(bool shift);
  /// What an input method composes at the caret and has not typed yet.
  PROPERTY std::string compositionString() const;

  /// With the new text, at each change, however it came.
  PROPERTY Event<void(const std::string&)>& onValueChanged() { return m_onValueChanged; }
  /// With the text, when an edit ends.
  PROPERTY Event<void(const std::string&)>& onEndEdit() { return m_onEndEdit; }

  NATIVE bool Handles(UiEvent kind) const override;
  NATIVE void OnUiEvent(UiEvent kind, const Ref<PointerEventData>& data) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnRectChanged() override { Refresh(); }
  void DropReferences() override;

 private:
  friend class InputCaret;

  void OnUpdate() override;
  void TakeTyping();
  /// False when it should stop taking typing, because the key ended the edit or a listener took the field away.
  bool TakeKey(const TypingEvent& key);
  void SetText(const std::string& value, bool notify);
  /// Replaces the selection. False when nothing changed.
  bool Insert(std::u32string_view typed, bool isPaste);
  bool DeleteSelection();
  void ChangeText(std::u32string text, int caret, bool notify);
  void Copy() const;

  void SetSelection(int anchor, int focus);
  void MoveCaret(int to, bool shift);
  int StepOver(int from, int direction, bool byWord) const;
  int LineEdge(int from, bool toEnd);
  int LineStep(int from, int lines);
  int selectionStart() const { return std::min(m_anchor, m_focus); }
  int selectionEnd() const { return std::max(m_anchor, m_focus); }
  bool hasSelection() const { return m_anchor != m_focus; }
  bool hidesText() const { return m_contentType == ContentType::Password || m_contentType == ContentType::Pin; }

  /// Shows the text, the placeholder and the caret as they now are.
  void Refresh();
  std::u32string DisplayedText() const;
  /// The part of a single line that fits, from where it started before, with the caret in it: a first and a last index.
  std::pair<int, int> ScrollToCaret(const std::u32string& shown);
  /// Lays out what the label shows, for the caret and for the pointer.
  const TextGenerator& Layout();
  int ShownCaret() const;
  int IndexAt(const Vector2& screenPoint, const Ref<Camera>& camera);
  void PlaceInputMethod();
  void PopulateCaret(VertexBuilder& mesh);
  void ShowCaretBlink();
  void RestartBlink();
  /// Made when first needed, behind the label and with its rectangle.
  InputCaret& Caret();
  void AddRange(VertexBuilder& mesh, int from, int to, const Color& color, float thickness);

  STORED Ref<Label> m_textComponent;
  STORED Ref<Graphic> m_placeholder;
  STORED int m_characterLimit = 0;
  STORED ContentType m_contentType = ContentType::Standard;
  STORED LineType m_lineType = LineType::SingleLine;
  STORED float m_caretBlinkRate = 0.85f;
  STORED int m_caretWidth = 1;
  STORED Color m_caretColor{50 / 255.f, 50 / 255.f, 50 / 255.f};
  STORED bool m_customCaretColor = false;
  STORED Color m_selectionColor{168 / 255.f, 206 / 255.f, 1.f, 192 / 255.f};
  STORED bool m_readOnly = false;
  STORED bool m_shouldHideMobileInput = false;
  STORED bool m_shouldActivateOnSelect = true;
  /// Both forms change together, in `ChangeText`.
  STORED std::string m_text;
  std::u32string m_characters;
  int m_anchor = 0;
  int m_focus = 0;
  std::u32string m_composition;
  int m_compositionCursor = 0;
  bool m_isFocused = false;
  int m_focusedInFrame = -1;
  /// What Escape brings back.
  std::u32string m_textAtStart;
  /// The first character that a single line shows.
  int m_scroll = 0;
  float m_blinkStart = 0.f;
  /// Stored, so that a copy of the field draws with the copy of its caret.
  STORED Ref<InputCaret> m_caret;
  const Ref<TextGenerator> m_layout;
  Event<void(const std::string&)> m_onValueChanged;
  Event<void(const std::string&)> m_onEndEdit;
};

/// What a field draws behind its text: the caret, the selection, and the line under a composition. The field makes it
/// and keeps it beside its label; it is copied with the field, so the type can make one, though scripts never see it.
class InputCaret final : public Graphic {
 public:
  NATIVE void SetField(InputField& field) { m_field = &field; }

 protected:
  void OnPopulateMesh(VertexBuilder& mesh) override;

 private:
  STORED Weak<InputField> m_field;
};

}  // namespace Engine
