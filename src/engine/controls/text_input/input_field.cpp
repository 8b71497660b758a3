/*
 * Edits a text and shows it through a label. `m_characters` is what is edited, `m_text` is the
 * same in UTF-8, and the label holds only what `DisplayedText` makes of it, cut to the part in
 * view. Keys and typing come in through `OnUpdate`, presses and drags through `OnUiEvent`. Edits
 * end in `ChangeText`, which moves the caret through `SetSelection` and `Refresh` before it tells
 * listeners. Places on screen come from laying out the label's text again in `m_layout`, whose
 * indices count from `m_scroll`.
 */
#include "engine/controls/text_input/input_field.h"

#include <algorithm>
#include <cmath>

#include "base/text/utf8.h"
#include "engine/controls/canvas/canvas.h"
#include "engine/controls/layout/rect_utility.h"
#include "engine/controls/text/text_generator.h"
#include "engine/controls/text_input/internal/character_filter.h"
#include "engine/input/clipboard.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/render/camera/camera.h"
#include "engine/scene/time.h"

namespace Engine {
namespace {

constexpr char32_t kMask = U'*';
/// The line under a composition, for each pixel of the line's height.
constexpr float kUnderlineShare = 1.f / 16.f;

/// The one field that has the keyboard.
Weak<InputField>& FocusedField() {
  // Weak, so having the keyboard keeps no field alive. It is never deleted, so no destructor runs
  // for it when the program ends.
  static auto& field = *new Weak<InputField>;
  return field;
}

bool IsWordCharacter(char32_t c) { return !Utf8::IsWhiteSpace(c) && !Utf8::IsPunctuation(c); }

bool ShiftIsHeld() { return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift); }

// These types allow a single line only. `set_contentType` and `set_lineType` both ask this, so
// that the two settings never contradict each other.
bool KeepsToOneLine(ContentType type) {
  return type != ContentType::Standard && type != ContentType::Autocorrected && type != ContentType::Custom;
}

Ref<Camera> CameraOf(const Graphic& graphic) {
  const Ref<Canvas> canvas = graphic.canvas();
  return canvas ? canvas->rootCanvas().worldCamera() : nullptr;
}

}  // namespace

InputField::InputField() : m_layout(New<TextGenerator>()) {}
InputField::~InputField() = default;

void InputField::set_textComponent(const Ref<Label>& value) {
  // Setting the same label again must not throw its caret away. For another label the caret goes,
  // as it was placed to match the old one, and `Caret` makes a new one when it is next needed.
  if (m_textComponent == value) return;
  if (m_caret) m_caret->node().Destroy();
  m_caret = nullptr;
  m_textComponent = value;
  Refresh();
}

void InputField::set_placeholder(const Ref<Graphic>& value) {
  m_placeholder = value;
  Refresh();
}

void InputField::set_characterLimit(int value) {
  // Zero stands for no limit of its own, and a negative value becomes zero. A text that is already
  // longer is cut at its end, and listeners hear of it.
  m_characterLimit = std::max(value, 0);
  if (m_characterLimit == 0 || std::ssize(m_characters) <= m_characterLimit) return;
  ChangeText(m_characters.substr(0, m_characterLimit), std::min(m_focus, m_characterLimit), true);
}

void InputField::set_contentType(ContentType value) {
  m_contentType = value;
  // The setting made last wins: a type that keeps to one line forces `SingleLine` here, while
  // asking such a type for more lines turns it into `Custom` in `set_lineType`.
  if (KeepsToOneLine(value)) m_lineType = LineType::SingleLine;
  Refresh();
}

void InputField::set_lineType(LineType value) {
  m_lineType = value;
  if (value != LineType::SingleLine && KeepsToOneLine(m_contentType)) m_contentType = ContentType::Custom;
  Refresh();
}

void InputField::set_caretBlinkRate(float value) {
  m_caretBlinkRate = std::max(value, 0.f);
  RestartBlink();
}

void InputField::set_caretWidth(int value) {
  m_caretWidth = std::clamp(value, 1, 5);
  Refresh();
}

void InputField::set_caretColor(const Color& value) {
  m_caretColor = value;
  Refresh();
}

void InputField::set_customCaretColor(bool value) {
  m_customCaretColor = value;
  Refresh();
}

void InputField::set_selectionColor(const Color& value) {
  m_selectionColor = value;
  Refresh();
}

void InputField::ActivateInputField() {
  if (m_isFocused || !isActiveAndEnabled() || !m_textComponent) return;
  const Ref<InputField> self(this);
  // The other field ends its edit first, so its listeners run before this one takes the keyboard.
  // They can run any code, which is why `self` holds this field until the end.
  if (const Ref<InputField> other = FocusedField().Lock(); other && other != this) other->DeactivateInputField();
  FocusedField() = this;
  // Set before the selecting below, which can lead back here through `OnUiEvent`: the second call
  // then returns at once.
  m_isFocused = true;
  m_focusedInFrame = Time::frameCount();
  // As the selected node it hears of a click elsewhere, which ends the edit.
  Selectable::Select();
  // What Escape brings back.
  m_textAtStart = m_characters;
  m_composition.clear();
  m_scroll = 0;
  RestartBlink();
  SetSelection(0, static_cast<int>(m_characters.size()));
}

void InputField::DeactivateInputField() {
  if (!m_isFocused) return;
  const Ref<InputField> self(this);
  // Cleared first, so that a listener or event that calls this again does nothing, and so that
  // `Refresh` neither draws a caret nor asks for text entry again.
  m_isFocused = false;
  m_composition.clear();
  m_anchor = m_focus = m_scroll = 0;
  // Text entry ends only if this field still has the keyboard; otherwise it would be taken from
  // the field that has it now.
  if (FocusedField() == Weak<InputField>(this)) {
    FocusedField() = nullptr;
    Input::EndTextEntry();
  }
  Refresh();
  // A copy, because a listener may set the text while others are still being told. The call comes
  // last, when the field is already in its idle state.
  const std::string text = m_text;
  m_onEndEdit.Invoke(text);
}

void InputField::set_caretPosition(int value) { SetSelection(value, value); }
void InputField::set_selectionAnchorPosition(int value) { SetSelection(value, m_focus); }
void InputField::set_selectionFocusPosition(int value) { SetSelection(m_anchor, value); }
void InputField::SelectAll() { SetSelection(0, static_cast<int>(m_characters.size())); }
void InputField::MoveTextStart(bool shift) { MoveCaret(0, shift); }
void InputField::MoveTextEnd(bool shift) { MoveCaret(static_cast<int>(m_characters.size()), shift); }
std::string InputField::compositionString() const { return Utf8::Encode(m_composition); }

/// Drags select only in a field that is being edited: one that starts on any other still scrolls what is around it.
bool InputField::Handles(UiEvent kind) const {
  using enum UiEvent;
  const bool drags = kind == BeginDrag || kind == UiEvent::Drag || kind == EndDrag;
  return (drags && m_isFocused) || kind == Submit || Selectable::Handles(kind);
}

void InputField::OnUiEvent(UiEvent kind, const Ref<PointerEventData>& data) {
  const Ref<InputField> self(this);
  switch (kind) {
    case UiEvent::Select:
      Selectable::OnUiEvent(kind, data);
      if (m_shouldActivateOnSelect && IsInteractable()) ActivateInputField();
      return;
    case UiEvent::Deselect:
      Selectable::OnUiEvent(kind, data);
      // Losing the selection ends the edit and keeps the text, unlike Escape, which restores the
      // old one.
      return DeactivateInputField();
    case UiEvent::Submit:
      if (IsInteractable()) ActivateInputField();
      return;
    case UiEvent::PointerDown:
      // Selecting it may start the edit; then the press places the caret.
      Selectable::OnUiEvent(kind, data);
      if (data->button != 0 || !IsInteractable()) return;
      if (m_shouldActivateOnSelect) ActivateInputField();
      // Starting the edit selects everything, and this then puts the caret under the pointer. With
      // Shift held the anchor stays, so the press extends the selection.
      if (m_isFocused) MoveCaret(IndexAt(data->position, data->pressEventCamera), ShiftIsHeld());
      return;
    case UiEvent::BeginDrag:
    case UiEvent::Drag:
      // The anchor is where the press put it, and only the focus follows the pointer.
      if (m_isFocused && data->button == 0) SetSelection(m_anchor, IndexAt(data->position, data->pressEventCamera));
      return;
    case UiEvent::EndDrag:
      return;
    default:
      return Selectable::OnUiEvent(kind, data);
  }
}

void InputField::OnCreate() {
  Selectable::OnCreate();
  // A template or a copy stores the text alone: it is held to the content type and the limits here, unannounced.
  SetText(m_text, false);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Refresh();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnDestroy() {
  // The caret's node hangs beside the label or below it, not on the field, so it has to be
  // destroyed by hand.
  if (m_caret) m_caret->node().Destroy();
}

void InputField::DropReferences() {
  Selectable::DropReferences();
  m_textComponent = nullptr;
  m_placeholder = nullptr;
  m_caret = nullptr;
  m_onValueChanged.RemoveAllListeners();
  m_onEndEdit.RemoveAllListeners();
}

void InputField::OnUpdate() {
  if (!m_isFocused) return;
  if (!m_textComponent) return DeactivateInputField();
  TakeTyping();
  if (m_isFocused) ShowCaretBlink();
}

void InputField::TakeTyping() {
  // What came in the frame that started the edit was typed before it: the Return that started it, for one.
  if (Time::frameCount() == m_focusedInFrame) return;
  const Ref<InputField> self(this);
  const std::vector<TypingEvent>& typing = Input::typingEvents();
  // A listener of a change may end the edit, or destroy the field.
  for (size_t i = 0; i < typing.size() && m_isFocused; ++i) {
    // Copied, since handling it can run listeners.
    const TypingEvent event = typing[i];
    switch (event.kind) {
      case TypingEvent::Kind::Key:
        // While an input method composes, the keys are its own.
        if (m_composition.empty() && !TakeKey(event)) return;
        break;
      case TypingEvent::Kind::Text: {
        // The finished text replaces the composition, so that is cleared first. If `Insert` takes
        // something it refreshes by way of `ChangeText`; if it takes nothing, the label would
        // still show the old composition, hence the `Refresh` here.
        const bool wasComposing = !std::exchange(m_composition, {}).empty();
        if (!Insert(JoinLineEnds(Utf8::Decode(event.text)), false) && wasComposing) Refresh();
        break;
      }
      case TypingEvent::Kind::Composition:
        if (m_readOnly) break;
        // A composition is only shown and never enters `m_characters`. Line ends are removed from
        // it, and the cursor is held to what is left.
        m_composition = JoinLineEnds(Utf8::Decode(event.text));
        std::erase(m_composition, U'\n');
        m_compositionCursor = std::clamp(event.cursor, 0, static_cast<int>(m_composition.size()));
        RestartBlink();
        Refresh();
        break;
    }
  }
}

// Returns false when the key ended the edit, and true otherwise, also for keys that do nothing
// here.
bool InputField::TakeKey(const TypingEvent& key) {
  using enum KeyCode;
  const int end = static_cast<int>(m_characters.size());
  // Keys that go towards the start give -1, and all others 1, so each pair of keys can share one
  // case.
  const int direction = key.key == LeftArrow || key.key == UpArrow || key.key == Backspace || key.key == Home ? -1 : 1;
  const bool command = key.control && !key.alt;
  switch (key.key) {
    case Backspace:
    case Delete:
      if (m_readOnly || DeleteSelection()) return true;
      // Deletes from the caret to where the matching arrow would take it. In "ab cd" with the
      // caret at 5, Control and Backspace step to 3, erase two characters and leave "ab ". At
      // either end of the text `to` equals `m_focus` and nothing happens.
      if (const int to = StepOver(m_focus, direction, key.control); to != m_focus) {
        std::u32string text = m_characters;
        text.erase(std::min(to, m_focus), std::abs(to - m_focus));
        ChangeText(std::move(text), std::min(to, m_focus), true);
      }
      return true;
    case LeftArrow:
    case RightArrow:
      // A plain arrow gives up the selection and goes to its near edge, without a step beyond it.
      if (hasSelection() && !key.shift && !key.control) {
        MoveCaret(direction < 0 ? selectionStart() : selectionEnd(), false);
      } else {
        MoveCaret(StepOver(m_focus, direction, key.control), key.shift);
      }
      return true;
    case UpArrow:
    case DownArrow:
      // In a single line Up and Down go to the start and the end of the text, as Home and End do.
      MoveCaret(multiLine() ? LineStep(m_focus, direction) : direction < 0 ? 0 : end, key.shift);
      return true;
    case Home:
    case End:
      MoveCaret(multiLine() && !key.control ? LineEdge(m_focus, direction > 0) : direction < 0 ? 0 : end, key.shift);
      return true;
    case Return:
    case KeypadEnter:
      // Only this line type takes Return as a character; with the others it ends the edit.
      if (m_lineType == LineType::MultiLineNewline) {
        this->Insert(U"\n", false);
        return true;
      }
      DeactivateInputField();
      return false;
    case Escape:
      // The old text goes back before the edit ends, so listeners hear of the change first and
      // then of the end, with the restored text.
      ChangeText(m_textAtStart, static_cast<int>(m_textAtStart.size()), true);
      DeactivateInputField();
      return false;
    case A:
      if (command) SelectAll();
      return true;
    case C:
      if (command) Copy();
      return true;
    case X:
      // `Copy` refuses a hidden text, so cutting one would lose it. A read-only field still
      // copies, but deletes nothing.
      if (!command || hidesText()) return true;
      Copy();
      if (!m_readOnly) DeleteSelection();
      return true;
    case V:
      if (command) this->Insert(JoinLineEnds(Utf8::Decode(Clipboard::text())), true);
      return true;
    default:
      return true;
  }
}

void InputField::SetText(const std::string& value, bool notify) {
  const std::u32string typed = JoinLineEnds(Utf8::Decode(value));
  const size_t limit = m_characterLimit > 0 ? std::min(m_characterLimit, MaxCharacters) : MaxCharacters;
  // The whole text is replaced, so the filter gets nothing before or after it. In `Insert` it gets
  // the text on both sides of the selection.
  CharacterFilter filter(m_contentType, m_lineType, {}, {});
  std::u32string taken;
  size_t at = 0;
  for (; at < typed.size() && taken.size() < limit; ++at) {
    if (const char32_t c = filter.Take(typed[at])) taken.push_back(c);
  }
  // Logged only for a text above `MaxCharacters`; one that is cut by the field's own limit is cut
  // silently.
  if (typed.size() > MaxCharacters && at < typed.size()) {
    Log::Warning(fmt::format("\"{}\" was given a text of {} characters and keeps {}.", node().name(), typed.size(),
                             taken.size()));
  }
  // The caret stays where it was, or goes to the end of a shorter text.
  const int caret = std::min(m_focus, static_cast<int>(taken.size()));
  ChangeText(std::move(taken), caret, notify);
}

bool InputField::Insert(std::u32string_view typed, bool isPaste) {
  if (m_readOnly || typed.empty()) return false;
  const size_t start = selectionStart(), end = selectionEnd();
  // The selection will be replaced, so it does not count against the limit: with a limit of 10 and
  // 4 of 9 characters selected, 5 are kept and there is room for 5. The inner `min` keeps the
  // unsigned difference from wrapping when the text is already over the limit.
  const size_t limit = m_characterLimit > 0 ? std::min(m_characterLimit, MaxCharacters) : MaxCharacters;
  const size_t kept = m_characters.size() - (end - start);
  const size_t room = limit - std::min(limit, kept);
  const std::u32string_view before = std::u32string_view(m_characters).substr(0, start);
  const std::u32string_view after = std::u32string_view(m_characters).substr(end);

  CharacterFilter filter(m_contentType, m_lineType, before, after);
  std::u32string taken;
  size_t at = 0;
  for (; at < typed.size() && taken.size() < room; ++at) {
    // Zero from the filter means that the character is left out. Such characters use up no room.
    if (const char32_t c = filter.Take(typed[at])) taken.push_back(c);
  }
  if (isPaste && at < typed.size()) {
    Log::Warning(fmt::format("A paste of {} characters into \"{}\" was cut to the {} that fit.", typed.size(),
                             node().name(), taken.size()));
  }
  // When nothing gets through, the selected text stays as it was.
  if (taken.empty()) return false;

  // Built apart from `m_characters`, because `before` and `after` are views into it and end with
  // the assignment in `ChangeText`.
  std::u32string text;
  text.reserve(kept + taken.size());
  text.append(before).append(taken).append(after);
  ChangeText(std::move(text), static_cast<int>(start + taken.size()), true);
  return true;
}

bool InputField::DeleteSelection() {
  if (!hasSelection()) return false;
  std::u32string text = m_characters;
  text.erase(selectionStart(), selectionEnd() - selectionStart());
  ChangeText(std::move(text), selectionStart(), true);
  return true;
}

// Sets the text and puts the caret at `caret` with nothing selected, even if the text is the same.
// Listeners are told last and only of a real change, so they see the new text, caret and label.
// They get a copy, since one of them may change the text again.
void InputField::ChangeText(std::u32string text, int caret, bool notify) {
  const bool changes = text != m_characters;
  if (changes) {
    m_characters = std::move(text);
    m_text = Utf8::Encode(m_characters);
  }
  RestartBlink();
  SetSelection(caret, caret);
  if (!changes || !notify) return;
  const Ref<InputField> self(this);
  const std::string now = m_text;
  m_onValueChanged.Invoke(now);
}

void InputField::Copy() const {
  if (hidesText() || !hasSelection()) return;
  Clipboard::set_text(
      Utf8::Encode(std::u32string_view(m_characters).substr(selectionStart(), selectionEnd() - selectionStart())));
}

// Either end may come first: `m_anchor` stays put while a selection grows, and `m_focus` is where
// the caret is. Both are held to the text, so callers may pass any number.
void InputField::SetSelection(int anchor, int focus) {
  const int end = static_cast<int>(m_characters.size());
  m_anchor = std::clamp(anchor, 0, end);
  m_focus = std::clamp(focus, 0, end);
  Refresh();
}

void InputField::MoveCaret(int to, bool shift) {
  RestartBlink();
  SetSelection(shift ? m_anchor : to, to);
}

// Gives the index one character or one word away. Forwards it passes the rest of a word and then
// what separates it from the next, so in "ab cd" it goes from 0 to 3. Backwards it passes
// separators first and then the word, from 3 to 0.
int InputField::StepOver(int from, int direction, bool byWord) const {
  const int end = static_cast<int>(m_characters.size());
  if (!byWord) return std::clamp(from + direction, 0, end);
  // A hidden text shows no words.
  if (hidesText()) return direction < 0 ? 0 : end;
  const auto isWord = [this](int at) { return IsWordCharacter(m_characters[at]); };
  int at = from;
  if (direction < 0) {
    while (at > 0 && !isWord(at - 1)) --at;
    while (at > 0 && isWord(at - 1)) --at;
  } else {
    while (at < end && isWord(at)) ++at;
    while (at < end && !isWord(at)) ++at;
  }
  return at;
}

// Goes by the lines as they are laid out, so a wrapped line has its own start and end. A stop's
// index is a character's index here because several lines are never scrolled.
int InputField::LineEdge(int from, bool toEnd) {
  const std::vector<CaretStop>& stops = Layout().caretStops();
  if (from >= std::ssize(stops)) return from;
  const int line = stops[from].line;
  int at = from;
  if (toEnd) {
    while (at + 1 < std::ssize(stops) && stops[at + 1].line == line) ++at;
  } else {
    while (at > 0 && stops[at - 1].line == line) --at;
  }
  return at;
}

int InputField::LineStep(int from, int lines) {
  const std::vector<CaretStop>& stops = Layout().caretStops();
  if (from >= std::ssize(stops)) return from;
  const int line = stops[from].line + lines;
  // Above the first line is the start of the text, and below the last one its end.
  if (line < 0) return 0;
  if (line >= std::ssize(m_layout->lines())) return static_cast<int>(m_characters.size());
  int best = from;
  float distance = Math::Infinity;
  for (int at = 0; at < std::ssize(stops); ++at) {
    // Takes the stop on that line that is nearest sideways; of two equally near ones the earlier
    // wins, as the comparison is strict.
    const float gap = std::abs(stops[at].position.x - stops[from].position.x);
    if (stops[at].line == line && gap < distance) best = at, distance = gap;
  }
  return best;
}

void InputField::Refresh() {
  if (!m_textComponent) return;
  // The scroll must be settled before the label gets its text, as the caret and the input method
  // below read both the label and `m_scroll`.
  std::u32string shown = DisplayedText();
  if (multiLine()) {
    m_scroll = 0;
  } else {
    const auto [first, last] = ScrollToCaret(shown);
    shown = shown.substr(first, last - first);
  }
  // What is typed is shown as it is, so "<b>" stays visible and each character keeps a caret stop
  // of its own.
  m_textComponent->set_supportRichText(false);
  m_textComponent->set_text(Utf8::Encode(shown));
  if (m_placeholder) m_placeholder->set_enabled(m_characters.empty() && m_composition.empty());
  // Makes the caret on the first edit. Afterwards it is redrawn without focus too, which empties
  // its mesh when the edit ends.
  if (m_isFocused || m_caret) Caret().SetVerticesDirty();
  if (m_isFocused) PlaceInputMethod();
}

std::u32string InputField::DisplayedText() const {
  if (hidesText()) {
    // A composition stands in for the selection: of 6 characters with 2 selected and 3 being
    // composed, 7 masks are shown.
    const size_t typed = m_characters.size() - (selectionEnd() - selectionStart());
    return std::u32string(m_composition.empty() ? m_characters.size() : typed + m_composition.size(), kMask);
  }
  std::u32string shown = m_characters;
  if (!m_composition.empty()) shown.replace(selectionStart(), selectionEnd() - selectionStart(), m_composition);
  return shown;
}

// Returns the part of `shown` in view, from its first character to one past its last, and moves
// `m_scroll` no more than it must. With characters 10 units wide, a field of 50 and the caret at
// the end of 10 characters, it gives 5 to 10. If the text then shrinks to 8 with the caret at its
// end, the scroll falls back to 3 and it gives 3 to 8.
std::pair<int, int> InputField::ScrollToCaret(const std::u32string& shown) {
  const Label& label = *m_textComponent;
  const Rect area = label.rectTransform().rect();
  const int size = static_cast<int>(shown.size());
  // A label that has no size yet shows it all; the field looks again when its rectangle changes.
  if (area.width <= 0.f) return {m_scroll = 0, size};

  // Only characters within as many of the caret as the field is wide in pixels can show, so a long text costs no more
  // than a short one. Marks that combine and have no width may leave a few fewer in view.
  const int caret = std::clamp(ShownCaret(), 0, size);
  const int reach = static_cast<int>(area.width * label.pixelsPerUnit()) + 1;
  const int first = std::max(caret - reach, 0), end = std::min(caret + reach, size);
  TextSettings settings = label.GetGenerationSettings(area.size());
  // On one unbroken line the distance between two stops is the width of the text between them,
  // which `span` relies on.
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  m_layout->PopulateCarets(Utf8::Encode(std::u32string_view(shown).substr(first, end - first)), settings);
  const std::vector<CaretStop>& stops = m_layout->caretStops();
  const auto span = [&](int from, int to) { return stops[to - first].position.x - stops[from - first].position.x; };

  // Held to the stretch that was laid out, since `span` has stops only from `first` to `end`.
  m_scroll = std::clamp(m_scroll, first, caret);
  while (m_scroll < caret && span(m_scroll, caret) > area.width) ++m_scroll;
  // Fill the field from the end back, once the text has become shorter.
  while (end == size && m_scroll > first && span(m_scroll - 1, end) <= area.width) --m_scroll;
  int last = caret;
  while (last < end && span(m_scroll, last + 1) <= area.width) ++last;
  return {m_scroll, last};
}

// Lays out what the label shows, so stop 0 is the character at `m_scroll`. The result is the
// shared `m_layout` and holds until the next layout; `ScrollToCaret` overwrites it with a longer
// stretch.
const TextGenerator& InputField::Layout() {
  const Label& label = *m_textComponent;
  m_layout->PopulateCarets(label.text(), label.GetGenerationSettings(label.rectTransform().rect().size()));
  return *m_layout;
}

// The input method counts its cursor from the start of the composition: if that starts at 4 and
// the cursor is 2, the caret shows at 6.
int InputField::ShownCaret() const { return m_composition.empty() ? m_focus : selectionStart() + m_compositionCursor; }

int InputField::IndexAt(const Vector2& screenPoint, const Ref<Camera>& camera) {
  // During a composition the label shows characters that the text does not have, so its stops
  // match no index and the caret stays.
  if (!m_textComponent || !m_composition.empty()) return m_focus;
  Vector2 local;
  RectTransformUtility::ScreenPointToLocalPointInRectangle(m_textComponent->rectTransform(), screenPoint, camera,
                                                           local);
  const TextGenerator& layout = Layout();
  const std::vector<TextLine>& lines = layout.lines();
  // Heights grow upwards, so a line is passed while the point is under its bottom edge. A point
  // above the text falls on the first line, and one below it on the last.
  int line = 0;
  while (line + 1 < std::ssize(lines) && local.y < lines[line].top - lines[line].height) ++line;
  int best = 0;
  float distance = Math::Infinity;
  const std::vector<CaretStop>& stops = layout.caretStops();
  for (int at = 0; at < std::ssize(stops); ++at) {
    const float gap = std::abs(stops[at].position.x - local.x);
    if (stops[at].line == line && gap < distance) best = at, distance = gap;
  }
  // Stops count from the first character in view: stop 2 with a scroll of 5 is character 7.
  return std::clamp(best + m_scroll, 0, static_cast<int>(m_characters.size()));
}

// Tells the platform where the caret is on screen, as a rectangle from the bottom of its line to
// the top. `Refresh` calls it on every change during an edit, so the place follows the caret.
void InputField::PlaceInputMethod() {
  const Label& label = *m_textComponent;
  const TextGenerator& layout = Layout();
  if (layout.lines().empty()) return;
  const CaretStop& stop =
      layout.caretStops()[std::clamp<size_t>(ShownCaret() - m_scroll, 0, layout.caretStops().size() - 1)];
  const float height = layout.lines()[stop.line].height;
  const Ref<Camera> camera = CameraOf(label);
  const Vector2 bottom = RectTransformUtility::WorldToScreenPoint(
      camera, label.node().TransformPoint(Vector3(stop.position.x, stop.position.y - height, 0.f)));
  const Vector2 top = RectTransformUtility::WorldToScreenPoint(
      camera, label.node().TransformPoint(Vector3(stop.position.x, stop.position.y, 0.f)));
  Input::BeginTextEntry(Rect(bottom, Vector2(static_cast<float>(m_caretWidth), top.y - bottom.y)));
}

void InputField::PopulateCaret(VertexBuilder& mesh) {
  if (!m_isFocused || !m_textComponent) return;
  const TextGenerator& layout = Layout();
  if (layout.lines().empty()) return;
  // One screen pixel in the label's units, so that widths given in pixels stay the same at any
  // canvas scale.
  const float pixel = 1.f / m_textComponent->pixelsPerUnit();
  const Color& textColor = m_textComponent->color();
  if (!m_composition.empty()) {
    const int start = selectionStart();
    // The line's height in pixels. A line of 24 units at a scale of 2 has 48, so its underline is
    // 3 pixels, or 1.5 units; a very low line still gets one whole pixel.
    const float lineHeight = layout.lines().front().height / pixel;
    AddRange(mesh, start, start + static_cast<int>(m_composition.size()), textColor,
             std::max(1.f, Math::Round(lineHeight * kUnderlineShare)) * pixel);
  } else if (hasSelection()) {
    // A selection takes the place of the caret, while a composition is drawn together with it.
    // Read-only fields get here too, and so show a selection but no caret.
    return AddRange(mesh, selectionStart(), selectionEnd(), m_selectionColor, 0.f);
  }
  if (m_readOnly) return;
  const std::vector<CaretStop>& stops = layout.caretStops();
  const CaretStop& stop = stops[std::clamp<size_t>(ShownCaret() - m_scroll, 0, stops.size() - 1)];
  const float height = layout.lines()[stop.line].height;
  const float width = static_cast<float>(m_caretWidth) * pixel;
  mesh.AddQuad(Rect(stop.position.x, stop.position.y - height, width, height),
               Color32(m_customCaretColor ? m_caretColor : textColor), Rect());
}

/// With no thickness it fills the lines, as a selection; otherwise it underlines them.
void InputField::AddRange(VertexBuilder& mesh, int from, int to, const Color& color, float thickness) {
  // Uses the layout that `PopulateCaret` has just made.
  const std::vector<CaretStop>& stops = m_layout->caretStops();
  const std::vector<TextLine>& lines = m_layout->lines();
  const int last = static_cast<int>(stops.size()) - 1;
  // Parts out of view are clamped away: with a scroll of 5, the range from 3 to 9 becomes 0 to 4.
  // A range wholly out of view shrinks to nothing.
  from = std::clamp(from - m_scroll, 0, last);
  to = std::clamp(to - m_scroll, 0, last);
  for (int begin = from; begin < to;) {
    int end = begin;
    while (end < to && stops[end + 1].line == stops[begin].line) ++end;
    // One quad for each line. The next begins at the first stop of the following line, so the line
    // end between them is not drawn.
    const TextLine& line = lines[stops[begin].line];
    const float left = stops[begin].position.x, right = stops[end].position.x;
    const float height = thickness > 0.f ? thickness : line.height;
    mesh.AddQuad(Rect(left, line.top - line.height, right - left, height), Color32(color), Rect());
    begin = end + 1;
  }
}

void InputField::ShowCaretBlink() {
  if (!m_caret) return;
  // The rate is blinks a second: at 2 the period is half a second, and the caret shows for the
  // first quarter of it. A rate of zero never hides it, and neither does a selection, which is
  // drawn by the same graphic.
  const float period = m_caretBlinkRate > 0.f ? 1.f / m_caretBlinkRate : 0.f;
  const bool shows =
      period == 0.f || hasSelection() || std::fmod(Time::unscaledTime() - m_blinkStart, period) < period / 2;
  const Color tint = shows ? Color::white : Color::clear;
  if (m_caret->tint() != tint) m_caret->set_tint(tint);
}

void InputField::RestartBlink() {
  m_blinkStart = Time::unscaledTime();
  // Shown at once, so that the caret is visible while it moves or text is typed.
  if (m_caret) m_caret->set_tint(Color::white);
}

InputCaret& InputField::Caret() {
  Label& label = *m_textComponent;
  if (!m_caret) {
    const Ref<Node> parent = label.node().parent();
    const Ref<Node> node = parent ? New<Node>("Caret", *parent) : New<Node>("Caret", label.node());
    node->set_layer(label.node().layer());
    if (parent) node->set_siblingIndex(label.node().siblingIndex());
    m_caret = node->AddComponent<InputCaret>();
    // Otherwise it could catch presses that are meant for what it covers.
    m_caret->raycastTarget = false;
    m_caret->SetField(*this);
  }
  // It shares the label's space: the same rectangle beside it, or the whole of it below a label that has no parent.
  const RectTransform& from = label.rectTransform();
  RectTransform& to = m_caret->rectTransform();
  // Checked on each call, as is the copying below, so the caret follows a label whose rectangle
  // has changed.
  if (to.node().parent().get() == &label.node()) {
    to.Stretch();
    to.set_pivot(from.pivot());
    return *m_caret;
  }
  to.set_anchorMin(from.anchorMin());
  to.set_anchorMax(from.anchorMax());
  to.set_pivot(from.pivot());
  to.set_sizeDelta(from.sizeDelta());
  to.set_anchoredPosition(from.anchoredPosition());
  return *m_caret;
}

void InputCaret::OnPopulateMesh(VertexBuilder& mesh) {
  // The link back is weak, and a caret that outlives its field draws nothing.
  if (const Ref<InputField> field = m_field.Lock()) field->PopulateCaret(mesh);
}

}  // namespace Engine
