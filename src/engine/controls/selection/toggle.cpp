/*
 * Switches a toggle on and off and keeps a group of toggles exclusive. Clicks and submits go
 * through InternalToggle, which may refuse, while code goes straight to Set; both end in Set,
 * where the group's rules apply. Toggles register with their group while they are active, and the
 * group switches members off by calling Set on them in turn. Listeners run in the middle of this
 * and may change members or the group, so the loops and Set hold references of their own.
 */
#include "engine/controls/selection/toggle.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr float kCheckFadeSeconds = 0.1f;

}  // namespace

void Toggle::set_checkGraphic(const Ref<Graphic>& value) {
  if (m_checkGraphic == value) return;
  // ShowCheck may have left the old graphic's tint at alpha 0, so it is made visible again before
  // it is let go.
  if (m_checkGraphic) m_checkGraphic->set_tint(Color::white);
  m_checkGraphic = value;
  ShowCheck(true);
}

void Toggle::set_group(const Ref<ToggleGroup>& value) {
  if (m_group == value) return;
  const Ref<ToggleGroup> old = std::exchange(m_group, value);
  // An inactive toggle only remembers its group; OnEnable does the joining.
  if (!isActiveAndEnabled()) return;
  if (old) old->Unregister(*this);
  if (m_group) m_group->Register(this);
}

bool Toggle::Handles(UiEvent kind) const {
  return kind == UiEvent::PointerClick || kind == UiEvent::Submit || Selectable::Handles(kind);
}

void Toggle::OnUiEvent(UiEvent kind, const Ref<PointerEventData>& data) {
  if (kind == UiEvent::PointerClick) return OnPointerClick(data);
  if (kind == UiEvent::Submit) return OnSubmit(data);
  Selectable::OnUiEvent(kind, data);
}

void Toggle::OnPointerClick(const Ref<PointerEventData>& data) {
  if (data->button == 0) InternalToggle();
}

void Toggle::OnSubmit(const Ref<PointerEventData>&) { InternalToggle(); }

void Toggle::InternalToggle() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (m_switchCheck && !m_switchCheck()) return;
  set_isOn(!m_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowCheck(true);
  if (m_group) m_group->Register(this);
}

void Toggle::OnDisable() {
  if (m_group) m_group->Unregister(*this);
  Selectable::OnDisable();
}

void Toggle::DropReferences() {
  Selectable::DropReferences();
  m_checkGraphic = nullptr;
  m_group = nullptr;
  m_onValueChanged.RemoveAllListeners();
  m_switchCheck = nullptr;
}

void Toggle::Set(bool value, bool notify) {
  const bool isGrouped = m_group && m_group->isActiveAndEnabled() && isActiveAndEnabled();
  if (isGrouped && !value && m_isOn && !m_group->allowSwitchOff()) {
    const std::vector<Ref<Toggle>> on = m_group->TogglesOn();
    // The only member on can't be switched off: the value is turned back to true and the next
    // check returns with nothing changed. When several are on, one may still go off.
    if (on.size() == 1) value = true;
  }
  if (m_isOn == value) return;
  // Has to be stored before the others are switched off. Each of them then counts two members on
  // and may go off; if this one still counted as off, the old member would find itself the only
  // one on and stay on.
  m_isOn = value;
  // A listener may destroy it.
  const Ref<Toggle> self(this);
  // The others' listeners hear of their change before this toggle's own listeners do.
  if (isGrouped && value) m_group->SwitchOthersOff(self, notify);
  ShowCheck(false);
  if (notify) m_onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowCheck(bool instant) {
  // Nothing is drawn while it is inactive; OnEnable shows the current state at once.
  if (!m_checkGraphic || !isActiveAndEnabled()) return;
  const bool fades = !instant && m_toggleTransition == ToggleTransition::Fade;
  m_checkGraphic->FadeTint({1.f, 1.f, 1.f, m_isOn ? 1.f : 0.f}, fades ? kCheckFadeSeconds : 0.f);
}

void ToggleGroup::set_allowSwitchOff(bool value) {
  m_allowSwitchOff = value;
  if (isActiveAndEnabled()) EnsureValidState();
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::ranges::any_of(m_toggles, [](const Ref<Toggle>& toggle) { return toggle->isOn(); });
}

std::vector<Ref<Toggle>> ToggleGroup::TogglesOn() const {
  std::vector<Ref<Toggle>> on;
  std::ranges::copy_if(m_toggles, std::back_inserter(on), [](const Ref<Toggle>& toggle) { return toggle->isOn(); });
  return on;
}

Ref<Toggle> ToggleGroup::FirstToggleOn() const {
  const auto found = std::ranges::find_if(m_toggles, [](const Ref<Toggle>& toggle) { return toggle->isOn(); });
  return found == m_toggles.end() ? nullptr : *found;
}

void ToggleGroup::SwitchAllOff(bool notify) {
  // The rule is lifted for the length of the loop, or the last member that is on would refuse to
  // go off. Listeners called meanwhile see allowSwitchOff as true.
  const bool allowed = std::exchange(m_allowSwitchOff, true);
  for (size_t i = 0; i < m_toggles.size(); ++i) {
    // A copy rather than a reference into the vector, since a listener may make this member leave
    // during the call.
    const Ref<Toggle> toggle = m_toggles[i];
    toggle->Set(false, notify);
  }
  m_allowSwitchOff = allowed;
}

void ToggleGroup::SwitchOthersOff(const Ref<Toggle>& toggle, bool notify) {
  // Listeners may switch members on and off, or make them leave.
  for (size_t i = 0; i < m_toggles.size(); ++i) {
    const Ref<Toggle> member = m_toggles[i];
    if (member != toggle) member->Set(false, notify);
  }
}

void ToggleGroup::Register(const Ref<Toggle>& toggle) {
  if (std::ranges::count(m_toggles, toggle) > 0) return;
  m_toggles.push_back(toggle);
  // The latest to join wins: if two members are both on, the second switches the first off as it
  // registers.
  if (isActiveAndEnabled() && toggle->isOn()) SwitchOthersOff(toggle);
}

void ToggleGroup::Unregister(const Toggle& toggle) {
  std::erase_if(m_toggles, [&](const Ref<Toggle>& member) { return member == &toggle; });
}

void ToggleGroup::EnsureValidState() {
  if (m_toggles.empty()) return;
  // Of several members on, the one that joined first stays on.
  if (const Ref<Toggle> first = FirstToggleOn()) return SwitchOthersOff(first);
  if (!m_allowSwitchOff) m_toggles.front()->set_isOn(true);
}

}  // namespace Engine
