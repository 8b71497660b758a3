#pragma once

#include <optional>
#include <string>

#include "engine/controls/text_input/input_field.h"
#include "ui/widgets/selectable/m_selectable.h"

namespace UI::MUI {

/// The text-entry widget, over the engine's input-field control on its node. It shows the control's settings as
/// properties (numbers and texts too, so that styles can set them by name), names the text widgets of the control's
/// label and placeholder, and raises `ValueChange` (to this widget only) at each change of the text; listeners read
/// `text`. Selecting the field does not start an edit: every field's click goes to the one handler that the scripts
/// install in `OnInputFieldClickFunc`, which decides. Focus changes reach `GetFocused` and `LossFocused` listeners
/// through the framework's focus watcher.
///
/// The settings need the control; after `Release` only `isFocused` may be read, and it reads false.
class MInputField : public MSelectable {
 public:
  static constexpr const char* InputFieldUiCfgTag = "inputFieldCfgs";
  /// The click handler of every input field. A field takes the handler that is installed when it wakes; one that is
  /// already awake keeps what it had.
  PROPERTY static const UiEvent::UiEvtCallBack& OnInputFieldClickFunc();
  static void set_OnInputFieldClickFunc(const UiEvent::UiEvtCallBack& value);

  MInputField();

  PROPERTY Ref<Engine::InputField> uInputField() const { return m_uInputField.Lock(); }
  /// Moves the text listener to the new control.
  void set_uInputField(const Ref<Engine::InputField>& value);

  /// The text widget on the control's label, none without one. Writing stores the selectable's label, which is not
  /// read here.
  PROPERTY Ref<MText> mText() override;
  void set_mText(const Ref<MText>& value) override;
  /// The text widget on the control's placeholder, none without one. Writing does nothing.
  PROPERTY virtual Ref<MText> mPlaceholder();
  virtual void set_mPlaceholder(const Ref<MText>& /*value*/) {}
  /// The control's text; writing goes through the control, which checks and limits it.
  PROPERTY std::string text() override;
  void set_text(const std::string& value) override;

  /// The control's report of a new text.
  virtual void OnInputValueChange(const std::string& value);

  /// True while the control exists and has the keyboard.
  PROPERTY virtual bool isFocused() const;
  std::optional<bool> inputFocused() const override;

  /// In characters; 0 is none.
  PROPERTY virtual int characterLimit() const { return Control().characterLimit(); }
  virtual void set_characterLimit(int value) { Control().set_characterLimit(value); }
  PROPERTY virtual Engine::ContentType contentType() const { return Control().contentType(); }
  virtual void set_contentType(Engine::ContentType value) { Control().set_contentType(value); }
  /// 0 standard to 9 custom; 7 is a password.
  PROPERTY virtual int contentTypeNum() const { return static_cast<int>(contentType()); }
  virtual void set_contentTypeNum(int value);
  PROPERTY virtual Engine::LineType lineType() const { return Control().lineType(); }
  virtual void set_lineType(Engine::LineType value) { Control().set_lineType(value); }
  /// 0 single line, 1 several lines that Return ends, 2 several lines that Return breaks.
  PROPERTY virtual int lineTypeNum() const { return static_cast<int>(lineType()); }
  virtual void set_lineTypeNum(int value);
  PROPERTY virtual float caretBlinkRate() const { return Control().caretBlinkRate(); }
  virtual void set_caretBlinkRate(float value) { Control().set_caretBlinkRate(value); }
  PROPERTY virtual int caretWidth() const { return Control().caretWidth(); }
  virtual void set_caretWidth(int value) { Control().set_caretWidth(value); }
  PROPERTY virtual bool customCaretColor() const { return Control().customCaretColor(); }
  virtual void set_customCaretColor(bool value) { Control().set_customCaretColor(value); }
  PROPERTY virtual std::optional<std::string> customCaretColorStr() const {
    return ConvertBoolToStr(customCaretColor());
  }
  virtual void set_customCaretColorStr(const std::optional<std::string>& value) {
    set_customCaretColor(ConvertStrToBool(value));
  }
  PROPERTY virtual Engine::Color selectionColor() const { return Control().selectionColor(); }
  virtual void set_selectionColor(const Engine::Color& value) { Control().set_selectionColor(value); }
  /// Reads "0xRRGGBBAA"; writing takes "RRGGBB" with or without "#" or "0x", at full alpha.
  PROPERTY virtual std::string selectionColorStr() const;
  virtual void set_selectionColorStr(const std::optional<std::string>& value);
  /// Reads 0xRRGGBBAA; writing takes 0xRRGGBB, at full alpha.
  PROPERTY virtual int64_t selectionColorInt() const;
  virtual void set_selectionColorInt(int64_t value);
  PROPERTY virtual bool shouldHideMobileInput() const { return Control().shouldHideMobileInput(); }
  virtual void set_shouldHideMobileInput(bool value) { Control().set_shouldHideMobileInput(value); }
  PROPERTY virtual std::optional<std::string> shouldHideMobileInputStr() const {
    return ConvertBoolToStr(shouldHideMobileInput());
  }
  virtual void set_shouldHideMobileInputStr(const std::optional<std::string>& value) {
    set_shouldHideMobileInput(ConvertStrToBool(value));
  }
  PROPERTY virtual bool readOnly() const { return Control().readOnly(); }
  virtual void set_readOnly(bool value) { Control().set_readOnly(value); }
  PROPERTY virtual std::optional<std::string> readOnlyStr() const { return ConvertBoolToStr(readOnly()); }
  virtual void set_readOnlyStr(const std::optional<std::string>& value) { set_readOnly(ConvertStrToBool(value)); }

  /// Stops listening to the control and forgets it, takes the click handler off, then releases as any widget.
  void Release() override;

 protected:
  void OnAwake() override;
  void DropReferences() override;

 private:
  Engine::InputField& Control() const;
  void Subscribe();
  void Unsubscribe();

  STORED Weak<Engine::InputField> m_uInputField;
  /// The control whose text it listens to, so that a repeated creation hook listens once.
  Weak<Engine::InputField> m_subscribed;
  /// The click handler this field took when it woke, which its release takes off again.
  UiEvent::UiEvtCallBack m_clickHandler;
};

}  // namespace UI::MUI
