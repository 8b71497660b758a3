/*
 * Gives widgets their shared behaviour over an engine control: label text, skin urls, hover and
 * press reactions, lists of widgets per state, and bound widgets. OnMStateChange asks the virtual
 * CalcCurState for the state and swaps the visible lists; MButton answers from its own control.
 * The hover and press handlers are attached on demand, with m_listensHover and m_listensPress
 * recording it, so each flag must change together with its listeners. Controls, labels and bound
 * widgets are held weakly and locked when used. Unless a control was set by hand, OnAwake has to
 * find it first.
 */
#include "ui/widgets/selectable/m_selectable.h"

#include "engine/controls/events/event_system.h"
#include "ui/framework/graphic/u_button.h"

namespace UI::MUI {

using UiEvent::UiEvtEnum;

// ----- MSelectable

Engine::Selectable& MSelectable::Control() const {
  // The local reference ends with the call, so the result is borrowed: something else must keep
  // the control alive meanwhile. Settings that go through here throw without a control, whereas
  // uTargetImage gives none.
  const Ref<Engine::Selectable> control = m_uSelectable.Lock();
  if (!control) throw NullReference("{} has no selectable control", node().name());
  return *control;
}

Ref<Engine::Image> MSelectable::uTargetImage() const {
  const Ref<Engine::Selectable> control = m_uSelectable.Lock();
  return control ? control->image() : nullptr;
}

void MSelectable::set_uTargetImage(const Ref<Engine::Image>& value) { Control().set_targetGraphic(value); }

Ref<Engine::Label> MSelectable::uText() {
  const Ref<MText> label = mText();
  return label ? label->uText() : nullptr;
}

std::string MSelectable::text() {
  const Ref<MText> label = mText();
  return label && label->uText() ? label->text() : std::string();
}

void MSelectable::set_text(const std::string& value) {
  const Ref<MText> label = mText();
  if (label && label->uText()) label->set_text(value);
}

void MSelectable::set_textState(const StateBlock& value) {
  if (value == m_textState) return;
  m_textState = value;
  RefreshTextPros();
}

void MSelectable::set_transitionNum(int value) {
  // Checked before the cast, so that a number without an enumerator does not reach the control: 3
  // passes, 4 and -1 throw.
  if (value < 0 || value > static_cast<int>(Engine::Transition::Animation)) {
    throw InvalidArgument("transition {} is out of range", value);
  }
  set_transition(static_cast<Engine::Transition>(value));
}

std::optional<std::string> MSelectable::GetUrlByUiSkin(const std::string& flag) {
  return GetUrlByUiSkin(uiSkin(), flag);
}

std::optional<std::string> MSelectable::GetUrlByUiSkin(const std::optional<std::string>& skin,
                                                       const std::string& flag) {
  if (flag.empty()) return skin;
  if (!skin || skin->empty()) return std::nullopt;
  // The last dot counts: in "a.b.png" it is at 3, so the flag "_h" gives "a.b_h.png".
  const size_t dot = skin->rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  return skin->substr(0, dot) + flag + skin->substr(dot);
}

void MSelectable::CheckEvt() {
  const bool wanted = !(m_textState == StateBlock::emptyStateBlock);
  // Repeated calls with the same need stop here and add no second pair of listeners.
  if (wanted == m_listensHover) return;
  m_listensHover = wanted;
  if (wanted) {
    AddEventListener(UiEvtEnum::MouseIn, {this, &MSelectable::OnMouseIn});
    AddEventListener(UiEvtEnum::MouseOut, {this, &MSelectable::OnMouseOut});
  } else {
    RemoveEventListener(UiEvtEnum::MouseIn, {this, &MSelectable::OnMouseIn});
    RemoveEventListener(UiEvtEnum::MouseOut, {this, &MSelectable::OnMouseOut});
  }
}

void MSelectable::OnMouseIn(const Ref<UiEvent::UiEvtDataBase>& /*evt*/, const Any& /*attachParam*/) {
  m_isMouseIn = true;
  RefreshTextPros();
}

void MSelectable::OnMouseOut(const Ref<UiEvent::UiEvtDataBase>& /*evt*/, const Any& /*attachParam*/) {
  m_isMouseIn = false;
  RefreshTextPros();
}

void MSelectable::RefreshTextPros() {
  // Without a label, the text shown last stays as it was.
  if (!mText()) return;
  const std::optional<std::string>& over = m_textState.m_highlightedState;
  // An absent or empty highlighted text falls back to the normal one: with "Buy" and "", the
  // pointer over the widget still gives "Buy".
  const bool highlighted = m_isMouseIn && over && !over->empty();
  m_shownStateText = highlighted ? m_textState.m_highlightedState : m_textState.m_normalState;
}

void MSelectable::set_scaleOnDown(float value) {
  if (value == m_scaleOnDown) return;
  m_scaleOnDown = value;
  RefreshScaleOnDown();
}

void MSelectable::RefreshScaleOnDown() {
  // The listeners change just on the step to or from 1. Going from 0.9 to 0.8 keeps them, as
  // OnPointerDown reads m_scaleOnDown at the press.
  const bool wanted = m_scaleOnDown != 1.f;
  if (wanted == m_listensPress) return;
  m_listensPress = wanted;
  if (wanted) {
    AddEventListener(UiEvtEnum::PointerDown, {this, &MSelectable::OnPointerDown});
    AddEventListener(UiEvtEnum::PointerUp, {this, &MSelectable::OnPointerUp});
  } else {
    RemoveEventListener(UiEvtEnum::PointerDown, {this, &MSelectable::OnPointerDown});
    RemoveEventListener(UiEvtEnum::PointerUp, {this, &MSelectable::OnPointerUp});
  }
}

void MSelectable::OnPointerDown(const Ref<UiEvent::UiEvtDataBase>& /*evt*/, const Any& /*attachParam*/) {
  if (const Ref<Engine::EventSystem> events = Engine::EventSystem::current()) events->set_selected(nullptr);
  SetXYZScale(m_scaleOnDown);
}

void MSelectable::OnPointerUp(const Ref<UiEvent::UiEvtDataBase>& /*evt*/, const Any& /*attachParam*/) {
  SetXYZScale(1.f);
}

MSelectable::MSelectionState MSelectable::CalcCurState() { return MSelectionState::None; }

void MSelectable::OnMStateChange() {
  const MSelectionState next = CalcCurState();
  // Hiding comes before showing, so that a widget listed for both states ends up visible.
  // m_curState is already the new state when the second call runs, for any code which that call
  // sets off.
  SetStateUIVisible(m_curState, false);
  m_curState = next;
  SetStateUIVisible(m_curState, true);
}

// The pointer leads to a member of this widget: it is valid no longer than the widget, and writing
// through it changes the stored list.
std::vector<Weak<MUIBase>>* MSelectable::StateUI(MSelectionState state) {
  switch (state) {
    case MSelectionState::Normal:
      return &m_normalUI;
    case MSelectionState::Highlighted:
      return &m_highlightedUI;
    case MSelectionState::Pressed:
      return &m_pressedUI;
    case MSelectionState::Disabled:
      return &m_disableUI;
    case MSelectionState::Selected:
      return &m_selectedUI;
    case MSelectionState::None:
      break;
  }
  return nullptr;
}

void MSelectable::SetStateUI(MSelectionState state, std::vector<Weak<MUIBase>> widgets) {
  if (std::vector<Weak<MUIBase>>* list = StateUI(state)) *list = std::move(widgets);
}

void MSelectable::SetStateUIVisible(MSelectionState state, bool visible) {
  std::vector<Weak<MUIBase>>* widgets = StateUI(state);
  if (!widgets) return;
  // A copy: showing a widget may run script code that edits the list.
  for (const Weak<MUIBase>& entry : std::vector<Weak<MUIBase>>(*widgets)) {
    // Widgets that are gone are passed over; their entries stay in the list.
    if (const Ref<MUIBase> widget = entry.Lock()) widget->set_visible(visible);
  }
}

void MSelectable::SetBindComps(const Ref<MComp>& first, const Ref<MComp>& second, const Ref<MComp>& third) {
  // Without a first, the earlier bindings stay in place and are not cleared.
  if (!first) return;
  m_bindComps.assign({first});
  if (!second) return;
  m_bindComps.push_back(second);
  if (third) m_bindComps.push_back(third);
}

template <class Each>
void MSelectable::ForBoundLastToFirst(Each each) {
  // A copy, as a call on a bound widget may lead back to SetBindComps, which would invalidate the
  // iterators.
  const std::vector<Weak<MComp>> bound = m_bindComps;
  for (auto it = bound.rbegin(); it != bound.rend(); ++it) {
    if (const Ref<MComp> comp = it->Lock()) each(*comp);
  }
}

void MSelectable::SetXYZScale(float value) {
  MImage::SetXYZScale(value);
  if (const Ref<MText> label = mText()) {
    // A label directly under this widget gets the scale through its parent; setting it here too
    // would apply it twice, 0.9 becoming 0.81.
    if (label->mParent().get() != this) label->SetXYZScale(value);
  }
  ForBoundLastToFirst([value](MComp& comp) { comp.SetXYZScale(value); });
}

void MSelectable::set_gameObjActive(bool value) {
  // An unchanged value stops here, so bound widgets that were switched on their own are not
  // brought back in line.
  if (gameObjActive() == value) return;
  MImage::set_gameObjActive(value);
  ForBoundLastToFirst([value](MComp& comp) { comp.set_gameObjActive(value); });
}

// Read from the alpha flag, not from gameObjActive; set_visible compares with the same flag.
bool MSelectable::visible() const { return alphaVisible(); }

void MSelectable::set_visible(bool value) {
  if (alphaVisible() == value) return;
  set_alphaVisible(value);
  ForBoundLastToFirst([value](MComp& comp) { comp.set_visible(value); });
}

void MSelectable::RefreshUiCfgID() {
  MImage::RefreshUiCfgID();
  // Runs after the base's refresh, so that it judges the state texts as that leaves them.
  CheckEvt();
}

void MSelectable::RunCreationHook() {
  MImage::RunCreationHook();
  // Set directly and followed by a pass over all five lists, because OnMStateChange would touch
  // just the old and the new state's. With None, which the loop leaves out, every list is hidden.
  m_curState = CalcCurState();
  for (int state = 0; state <= static_cast<int>(MSelectionState::Selected); ++state) {
    SetStateUIVisible(static_cast<MSelectionState>(state), static_cast<MSelectionState>(state) == m_curState);
  }
}

void MSelectable::OnAwake() {
  MImage::OnAwake();
  if (!m_uSelectable) m_uSelectable = node().GetComponent<Engine::Selectable>();
  // A press scale loaded into the field has not passed through set_scaleOnDown, so its listeners
  // are attached here.
  RefreshScaleOnDown();
}

void MSelectable::Release() {
  MImage::Release();
  // Left at true, the flag would make RefreshScaleOnDown return early at the next OnAwake, and a
  // reused widget would no longer react to presses.
  m_listensPress = false;
  m_listensHover = false;
}

void MSelectable::DropReferences() {
  MImage::DropReferences();
  m_listensPress = false;
  m_listensHover = false;
}

// ----- MButton

namespace {
std::optional<std::string>& DefaultSoundID() {
  // Built at the first call, so a button constructed during static initialisation finds it ready.
  static std::optional<std::string> id;
  return id;
}
}  // namespace

const std::optional<std::string>& MButton::ButtonDefaultSoundID() { return DefaultSoundID(); }
void MButton::set_ButtonDefaultSoundID(const std::optional<std::string>& value) { DefaultSoundID() = value; }

MButton::MButton() : MSelectable(UiTypeEnmu::button, ButtonUiCfgTag) {
  SetCanBeQuickFound(true);
  // Read once, at construction: set_ButtonDefaultSoundID does not visit existing buttons.
  set_soundID(ButtonDefaultSoundID());
}

void MButton::set_uButton(const Ref<Engine::Button>& value) {
  m_uButton = value;
  LinkControl();
}

Ref<MText> MButton::mText() {
  // Until a label is known, each call looks at the first child again. Once found, the label is
  // kept even if the children change order.
  if (!m_mText && node().childCount() > 0) m_mText = node().GetChild(0).GetComponent<MText>();
  return m_mText.Lock();
}

void MButton::set_mText(const Ref<MText>& value) { MSelectable::set_mText(value); }

MButton::MSelectionState MButton::CalcCurState() {
  const Ref<UControl::UButton> control = Cast<UControl::UButton>(m_uButton.Lock());
  // A plain engine button fails the cast and gives None, so no state list is shown for it.
  return control ? control->umState() : MSelectionState::None;
}

void MButton::OnAwake() {
  MSelectable::OnAwake();
  if (!m_uButton) m_uButton = node().GetComponent<Engine::Button>();
  LinkControl();
}

void MButton::LinkControl() {
  // A control made before its widget did not find it: hand it over.
  const Ref<UControl::UButton> control = Cast<UControl::UButton>(m_uButton.Lock());
  // A control already tied to a widget keeps that one.
  if (control && !control->mButton()) control->set_mButton(Ref<Engine::Component>(this));
}

MSelectable::MSelectionState ToWidgetState(Engine::SelectionState state) {
  using State = MSelectable::MSelectionState;
  switch (state) {
    case Engine::SelectionState::Normal:
      return State::Normal;
    case Engine::SelectionState::Highlighted:
      return State::Highlighted;
    case Engine::SelectionState::Pressed:
      return State::Pressed;
    case Engine::SelectionState::Selected:
      return State::Highlighted;
    case Engine::SelectionState::Disabled:
      return State::Disabled;
  }
  // Reached by a value outside the enumeration. As the switch has no default label, a compiler can
  // warn when an engine state is added but not translated.
  return State::None;
}

}  // namespace UI::MUI
