/*
 * Connects a text-entry widget to the engine control that does the editing. OnAwake looks up the
 * control unless one was set before, starts listening to its text and adds the shared click
 * handler. Each text change then comes in through OnInputValueChange and goes out as a ValueChange
 * event. Most properties pass straight through to the control and throw when it is gone. Release
 * and DropReferences end the listening.
 */
#include "ui/widgets/input/m_input_field.h"

#include "ui/framework/core/ui_util.h"

namespace UI::MUI {

using UiEvent::UiEvtEnum;

namespace {

// One handler for the whole program, built at the first call, so that it exists however early a
// script or another static object asks for it.
UiEvent::UiEvtCallBack& ClickHandler() {
  static UiEvent::UiEvtCallBack handler;
  return handler;
}

Ref<MText> TextWidgetOn(const Ref<Engine::Graphic>& graphic) {
  return graphic ? graphic->node().GetComponent<MText>() : nullptr;
}

}  // namespace

const UiEvent::UiEvtCallBack& MInputField::OnInputFieldClickFunc() { return ClickHandler(); }
void MInputField::set_OnInputFieldClickFunc(const UiEvent::UiEvtCallBack& value) { ClickHandler() = value; }

MInputField::MInputField() : MSelectable(UiTypeEnmu::inputfield, InputFieldUiCfgTag) { SetCanBeQuickFound(true); }

// Throws instead of returning null, so whatever goes through here needs a live control. Readers
// that must work without one, such as isFocused and mText, lock uInputField themselves.
Engine::InputField& MInputField::Control() const {
  const Ref<Engine::InputField> control = m_uInputField.Lock();
  if (!control) throw NullReference("{} has no input field control", node().name());
  return *control;
}

// None is allowed: Subscribe then only takes the listener off the old control.
void MInputField::set_uInputField(const Ref<Engine::InputField>& value) {
  m_uInputField = value;
  Subscribe();
}

Ref<MText> MInputField::mText() {
  const Ref<Engine::InputField> control = uInputField();
  return control ? TextWidgetOn(control->textComponent()) : nullptr;
}

void MInputField::set_mText(const Ref<MText>& value) { MSelectable::set_mText(value); }

std::string MInputField::text() { return Control().text(); }

void MInputField::set_text(const std::string& value) { Control().set_text(value); }

Ref<MText> MInputField::mPlaceholder() {
  const Ref<Engine::InputField> control = uInputField();
  return control ? TextWidgetOn(control->placeholder()) : nullptr;
}

void MInputField::OnInputValueChange(const std::string& /*value*/) { DispatchEvent(UiEvtEnum::ValueChange, false); }

bool MInputField::isFocused() const {
  const Ref<Engine::InputField> control = uInputField();
  return control && control->isFocused();
}

std::optional<bool> MInputField::inputFocused() const { return isFocused(); }

// The check comes before the cast, since a cast would turn any int into an enum value. With Custom
// at 9, 9 passes while 10 and -1 throw.
void MInputField::set_contentTypeNum(int value) {
  if (value < 0 || value > static_cast<int>(Engine::ContentType::Custom)) {
    throw InvalidArgument("content type {} is out of range", value);
  }
  set_contentType(static_cast<Engine::ContentType>(value));
}

void MInputField::set_lineTypeNum(int value) {
  if (value < 0 || value > static_cast<int>(Engine::LineType::MultiLineNewline)) {
    throw InvalidArgument("line type {} is out of range", value);
  }
  set_lineType(static_cast<Engine::LineType>(value));
}

std::string MInputField::selectionColorStr() const { return UIUtil::ColorToStr(selectionColor()); }

void MInputField::set_selectionColorStr(const std::optional<std::string>& value) {
  set_selectionColor(UIUtil::NewColor(value.value_or(std::string())));
}

// The unsigned cast keeps the result from being negative when red is 0x80 or more: opaque red,
// 0xFF0000FF, reads as 4278190335.
int64_t MInputField::selectionColorInt() const { return static_cast<uint32_t>(UIUtil::ColorToInt(selectionColor())); }

void MInputField::set_selectionColorInt(int64_t value) { set_selectionColor(UIUtil::NewColor(value)); }

// A second call for the same control adds no second listener. For another control the old listener
// goes first; for none it is removed and nothing is added.
void MInputField::Subscribe() {
  const Ref<Engine::InputField> control = uInputField();
  if (control == m_subscribed.Lock()) return;
  Unsubscribe();
  if (!control) return;
  control->onValueChanged().AddListener({this, &MInputField::OnInputValueChange});
  m_subscribed = control;
}

void MInputField::Unsubscribe() {
  if (const Ref<Engine::InputField> control = m_subscribed.Lock()) {
    control->onValueChanged().RemoveListener({this, &MInputField::OnInputValueChange});
  }
  m_subscribed = nullptr;
}

void MInputField::OnAwake() {
  MSelectable::OnAwake();
  if (!m_uInputField) m_uInputField = node().GetComponent<Engine::InputField>();
  Subscribe();
  // What a click does is the click handler's to decide, so selecting alone must not start an edit.
  if (const Ref<Engine::InputField> control = uInputField()) control->set_shouldActivateOnSelect(false);
  // Adding a handler the field has already only replaces its value, so a repeated hook adds it once.
  if (!m_clickHandler) m_clickHandler = OnInputFieldClickFunc();
  AddEventListener(UiEvtEnum::Click, m_clickHandler);
}

// The handler must leave the Click event while m_clickHandler still holds it, so it is cleared
// only afterwards, and the base releases last.
void MInputField::Release() {
  Unsubscribe();
  m_uInputField = nullptr;
  if (m_clickHandler) RemoveEventListener(UiEvtEnum::Click, m_clickHandler);
  m_clickHandler = nullptr;
  MSelectable::Release();
}

void MInputField::DropReferences() {
  Unsubscribe();
  m_clickHandler = nullptr;
  MSelectable::DropReferences();
}

}  // namespace UI::MUI
