#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/controls/events/selectable.h"
#include "ui/framework/core/state_block.h"
#include "ui/framework/graphic/selectable_widget.h"
#include "ui/widgets/graphic/m_image.h"
#include "ui/widgets/graphic/m_text.h"

namespace UI::MUI {

/// The base of the widgets on an engine selectable control (buttons, toggles, sliders, scroll bars, input fields). An
/// image whose skin goes to the control's target image, with a label, the control's settings as properties, lists of
/// widgets shown only in one state, a scale held while pressed and up to three bound widgets that follow its scale,
/// active flag and visibility.
class MSelectable : public MImage, public UControl::ISelectableWidget {
 public:
  /// The states a selectable widget shows skins for. Not numbered like the engine's selection states: the two are
  /// translated by name.
  enum class MSelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3, Selected = 4, None = 5 };

  /// Suffixes that name a skin's state variants next to it.
  static constexpr const char* State_Url_Flag_Highlight = "_h";
  static constexpr const char* State_Url_Flag_Press = "_p";
  static constexpr const char* State_Url_Flag_Disable = "_d";

  MSelectable() : MImage(UiTypeEnmu::image) {}

  /// The control's target image; writing sets the control's target graphic.
  Ref<Engine::Image> uTargetImage() const override;
  void set_uTargetImage(const Ref<Engine::Image>& value) override;

  PROPERTY Ref<Engine::Selectable> uSelectable() const { return m_uSelectable.Lock(); }
  void set_uSelectable(const Ref<Engine::Selectable>& value) { m_uSelectable = value; }

  PROPERTY virtual Ref<MText> mText() { return m_mText.Lock(); }
  virtual void set_mText(const Ref<MText>& value) { m_mText = value; }
  /// The label's text control, none without a label.
  PROPERTY virtual Ref<Engine::Label> uText();
  /// The empty text without a label control; writing without one does nothing.
  PROPERTY virtual std::string text();
  virtual void set_text(const std::string& value);
  PROPERTY virtual const StateBlock& textState() const { return m_textState; }
  virtual void set_textState(const StateBlock& value);

  PROPERTY virtual bool selectInteractable() const { return Control().interactable(); }
  virtual void set_selectInteractable(bool value) { Control().set_interactable(value); }
  PROPERTY virtual std::optional<std::string> selectInteractableStr() const {
    return ConvertBoolToStr(selectInteractable());
  }
  virtual void set_selectInteractableStr(const std::optional<std::string>& value) {
    set_selectInteractable(ConvertStrToBool(value));
  }
  PROPERTY virtual Engine::Transition transition() const { return Control().transition(); }
  virtual void set_transition(Engine::Transition value) { Control().set_transition(value); }
  /// 0 none, 1 colour tint, 2 sprite swap, 3 animation.
  PROPERTY virtual int transitionNum() const { return static_cast<int>(transition()); }
  virtual void set_transitionNum(int value);
  PROPERTY virtual Engine::ColorBlock colors() const { return Control().colors(); }
  virtual void set_colors(const Engine::ColorBlock& value) { Control().set_colors(value); }
  PROPERTY virtual Engine::SpriteState spriteState() const { return Control().spriteState(); }
  virtual void set_spriteState(const Engine::SpriteState& value) { Control().set_spriteState(value); }
  PROPERTY virtual Engine::Navigation navigation() const { return Control().navigation(); }
  virtual void set_navigation(const Engine::Navigation& value) { Control().set_navigation(value); }

  /// The current skin's url with `flag` put before its extension.
  virtual std::optional<std::string> GetUrlByUiSkin(const std::string& flag);
  /// An empty flag gives the skin; an empty skin, or one without a ".", gives none; otherwise the flag goes before
  /// the last ".".
  virtual std::optional<std::string> GetUrlByUiSkin(const std::optional<std::string>& skin, const std::string& flag);

  /// Listens to the pointer entering and leaving while there are state texts.
  virtual void CheckEvt();
  virtual void OnMouseIn(const Ref<UiEvent::UiEvtDataBase>& evt, const Any& attachParam);
  virtual void OnMouseOut(const Ref<UiEvent::UiEvtDataBase>& evt, const Any& attachParam);
  /// The state text for the pointer's place: the highlighted one while it is over the widget, if there is one.
  virtual void RefreshTextPros();
  PROPERTY const std::optional<std::string>& shownStateText() const { return m_shownStateText; }
  PROPERTY bool isMouseIn() const { return m_isMouseIn; }
  void set_isMouseIn(bool value) { m_isMouseIn = value; }

  PROPERTY virtual float scaleOnDown() const { return m_scaleOnDown; }
  virtual void set_scaleOnDown(float value);
  /// Listens to presses while the press scale is not 1.
  virtual void RefreshScaleOnDown();
  virtual void OnPointerDown(const Ref<UiEvent::UiEvtDataBase>& evt, const Any& attachParam);
  virtual void OnPointerUp(const Ref<UiEvent::UiEvtDataBase>& evt, const Any& attachParam);

  /// None here; the subclasses ask their control.
  virtual MSelectionState CalcCurState();
  PROPERTY MSelectionState curState() const { return m_curState; }
  /// Hides the lists of the old state and shows those of the new one, also when it did not change.
  void OnMStateChange() override;
  /// Shows or hides every widget of that state's list; `None` or an absent list does nothing.
  virtual void SetStateUIVisible(MSelectionState state, bool visible);
  /// The widgets shown only in that state (`None` has none).
  NATIVE std::vector<Weak<MUIBase>>* StateUI(MSelectionState state);
  /// Replaces that state's list, as a template would set it; for widgets built in code.
  NATIVE void SetStateUI(MSelectionState state, std::vector<Weak<MUIBase>> widgets);

  /// Nothing without a first; otherwise the leading given ones, up to the first absent.
  void SetBindComps(const Ref<MComp>& first, const Ref<MComp>& second = nullptr, const Ref<MComp>& third = nullptr);
  NATIVE const std::vector<Weak<MComp>>& bindComps() const { return m_bindComps; }

  void SetXYZScale(float value) override;
  void set_gameObjActive(bool value) override;
  bool visible() const override;
  void set_visible(bool value) override;

  void RefreshUiCfgID() override;
  /// Also forgets that it listened to presses and hovering, as the release drops every listener.
  void Release() override;

 protected:
  using MImage::MImage;

  void RunCreationHook() override;
  void OnAwake() override;
  void DropReferences() override;

  Engine::Selectable& Control() const;

  STORED Weak<Engine::Selectable> m_uSelectable;
  STORED StateBlock m_textState;
  STORED float m_scaleOnDown = 1.f;
  STORED std::vector<Weak<MUIBase>> m_normalUI;
  STORED std::vector<Weak<MUIBase>> m_highlightedUI;
  STORED std::vector<Weak<MUIBase>> m_pressedUI;
  STORED std::vector<Weak<MUIBase>> m_disableUI;
  STORED std::vector<Weak<MUIBase>> m_selectedUI;
  MSelectionState m_curState = MSelectionState::None;
  bool m_isMouseIn = false;
  STORED Weak<MText> m_mText;
  STORED std::vector<Weak<MComp>> m_bindComps;

 private:
  template <class Each>
  void ForBoundLastToFirst(Each each);

  std::optional<std::string> m_shownStateText;
  bool m_listensPress = false;
  bool m_listensHover = false;
};

/// The button widget, on a button control that reports its state changes. Its label is the text widget of its first
/// child unless one was set.
class MButton : public MSelectable {
 public:
  static constexpr const char* ButtonUiCfgTag = "buttonCfgs";
  /// The sound id that every new button starts with.
  PROPERTY static const std::optional<std::string>& ButtonDefaultSoundID();
  static void set_ButtonDefaultSoundID(const std::optional<std::string>& value);

  MButton();

  PROPERTY virtual Ref<Engine::Button> uButton() const { return m_uButton.Lock(); }
  virtual void set_uButton(const Ref<Engine::Button>& value);

  PROPERTY Ref<MText> mText() override;
  void set_mText(const Ref<MText>& value) override;
  /// The button control's last state when that reports one; otherwise `None`.
  MSelectionState CalcCurState() override;

 protected:
  void OnAwake() override;

 private:
  void LinkControl();

  STORED Weak<Engine::Button> m_uButton;
};

/// The widget's name for an engine state. The engine's focus state has no widget state of its own (the widget's
/// Selected means a toggle that is on) and shows as Highlighted, as the engine's default colours show it.
MSelectable::MSelectionState ToWidgetState(Engine::SelectionState state);

}  // namespace UI::MUI
