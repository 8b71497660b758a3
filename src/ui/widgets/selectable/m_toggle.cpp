/*
 * Ties on/off widgets to engine toggle controls and lets a group settle on one of them. Before a
 * click switches it, the control asks IsInteractable, which consults the toggle's own check and
 * then the group; the change then arrives in OnValueChanged. RefreshState pushes the flag to the
 * control, swaps the state lists and reports to the group. The group sets its members through
 * SetState with setChange false, which keeps them from reporting back. Its dictionary from flag to
 * weak toggle decides who is a member, so registration must follow each change of group or flag.
 */
#include "ui/widgets/selectable/m_toggle.h"

#include "ui/framework/core/ui_util.h"
#include "ui/framework/graphic/u_toggle.h"

namespace UI::MUI {

using UiEvent::UiEvtEnum;

namespace {

Ref<MImage> ImageWidgetOn(const Ref<Engine::Graphic>& graphic) {
  return graphic ? graphic->node().GetComponent<MImage>() : nullptr;
}

Engine::Toggle& Required(const Weak<Engine::Toggle>& toggle, const Engine::Node& node) {
  const Ref<Engine::Toggle> found = toggle.Lock();
  if (!found) throw NullReference("{} has no toggle control", node.name());
  return *found;
}

}  // namespace

// ----- MToggle

void MToggle::set_uToggle(const Ref<Engine::Toggle>& value) {
  m_uToggle = value;
  // m_uToggle already names the new control, so the old one is released through m_subscribed.
  Subscribe();
}

Ref<MImage> MToggle::mBackground() {
  const Ref<Engine::Toggle> control = uToggle();
  return control ? ImageWidgetOn(control->targetGraphic()) : nullptr;
}

Ref<MImage> MToggle::mCheckMark() {
  const Ref<Engine::Toggle> control = uToggle();
  return control ? ImageWidgetOn(control->checkGraphic()) : nullptr;
}

// The label is the second child, looked up at each call; one given to set_mText is not read here.
Ref<MText> MToggle::mText() { return node().childCount() > 1 ? node().GetChild(1).GetComponent<MText>() : nullptr; }

void MToggle::set_mText(const Ref<MText>& value) { MSelectable::set_mText(value); }

// The toggle's own check comes first; if it refuses, the group's function is not run.
bool MToggle::IsInteractable() { return DoCheckFunc() && DoGroupCheck(); }

void MToggle::SetState(bool state, bool setChange) {
  if (state == m_IsOn) return;
  // Written before RefreshState, so that a change the control reports back meets an equal value
  // above and ends there.
  m_IsOn = state;
  RefreshState(setChange);
}

void MToggle::RefreshState(bool setChange) {
  // Handlers set off below may drop the last outside reference; this one keeps the toggle until
  // the method ends.
  const Ref<MToggle> alive(this);
  if (const Ref<Engine::Toggle> control = uToggle()) control->set_isOn(m_IsOn);
  OnMStateChange();
  if (!setChange || UIUtil::MUI_EDITOR) return;
  if (const Ref<MToggleGroup> owner = group()) owner->OnValueChanged(alive);
}

std::optional<std::string> MToggle::isOnStr() const { return ConvertBoolToStr(Required(m_uToggle, node()).isOn()); }

void MToggle::set_isOnStr(const std::optional<std::string>& value) {
  // Goes to the control and not to SetState; the widget hears of it through its subscription to
  // the control's change.
  Required(m_uToggle, node()).set_isOn(ConvertStrToBool(value));
}

Engine::ToggleTransition MToggle::toggleTransition() const { return Required(m_uToggle, node()).toggleTransition(); }

void MToggle::set_toggleTransition(Engine::ToggleTransition value) {
  Required(m_uToggle, node()).set_toggleTransition(value);
}

void MToggle::set_toggleTransitionNum(int value) {
  if (value < 0 || value > static_cast<int>(Engine::ToggleTransition::Fade)) {
    throw InvalidArgument("toggle transition {} is out of range", value);
  }
  set_toggleTransition(static_cast<Engine::ToggleTransition>(value));
}

void MToggle::SetCheckFunc(const ToggleCheck& func, const Any& param) {
  checkFunc = func;
  // Clearing the function also lets go of its parameter.
  checkFuncParam = func ? param : Any();
}

bool MToggle::DoCheckFunc() { return !checkFunc || checkFunc(Ref<MToggle>(this), checkFuncParam); }

bool MToggle::DoGroupCheck() {
  const Ref<MToggleGroup> owner = group();
  return !owner || owner->DoGroupCheck(Ref<MToggle>(this));
}

void MToggle::OnValueChanged(bool value) {
  const Ref<MToggle> alive(this);
  set_isOn(value);
  DispatchEvent(UiEvtEnum::ValueChange, true);
}

// Leaves the earlier group before joining the given one. With setMemberValue false the toggle is
// registered, but group() stays as it was. A toggle that is on needs a flag that is neither empty
// nor held by another live member: otherwise RegisterToggle leaves it out and the group's
// OnValueChanged throws.
void MToggle::SetToggleGroup(const Ref<MToggleGroup>& group, bool setMemberValue) {
  const Ref<MToggleGroup> previous = this->group();
  if (previous) previous->UnregisterToggle(m_flagInGroup, *this);
  if (setMemberValue) m_Group = group;
  if (!group) return;
  group->RegisterToggle(m_flagInGroup, Ref<MToggle>(this));
  // A toggle that is on becomes the new group's active one, and other members go off. Registering
  // with the same group again, as OnAwake does, skips this.
  if (group != previous && m_IsOn) group->OnValueChanged(Ref<MToggle>(this));
}

void MToggle::set_flagInGroup(const std::string& value) {
  const Ref<MToggleGroup> owner = group();
  // The entry is found by the old flag, so it has to go before m_flagInGroup changes. In a change
  // from "a" to "b" it would otherwise remain under "a".
  if (owner) owner->UnregisterToggle(m_flagInGroup, *this);
  m_flagInGroup = value;
  if (owner) owner->RegisterToggle(m_flagInGroup, Ref<MToggle>(this));
}

MToggle::MSelectionState MToggle::CalcCurState() {
  // Being on outranks the control's own state: a pressed or disabled toggle that is on still shows
  // the Selected list.
  if (m_IsOn) return MSelectionState::Selected;
  const Ref<UControl::UToggle> control = Cast<UControl::UToggle>(uToggle());
  return control ? control->umState() : MSelectionState::None;
}

void MToggle::OnMStateChange() { MSelectable::OnMStateChange(); }

void MToggle::Subscribe() {
  const Ref<Engine::Toggle> control = uToggle();
  if (control == m_subscribed.Lock()) return;
  Unsubscribe();
  if (!control) return;
  control->onValueChanged().AddListener({this, &MToggle::OnValueChanged});
  // Any toggle control asks before a click switches it, not only the framework's own, which asks its widget itself.
  control->set_switchCheck({this, &MToggle::IsInteractable});
  m_subscribed = control;
  // A control made before its widget did not find it: hand it over.
  if (const Ref<UControl::UToggle> wrapper = Cast<UControl::UToggle>(control); wrapper && !wrapper->mToggle()) {
    wrapper->set_mToggle(Ref<Engine::Component>(this));
  }
}

void MToggle::Unsubscribe() {
  if (const Ref<Engine::Toggle> control = m_subscribed.Lock()) {
    control->onValueChanged().RemoveListener({this, &MToggle::OnValueChanged});
    // Removed while it is still this widget's check; one that other code has put there since
    // stays.
    if (control->switchCheck() == Delegate<bool()>(this, &MToggle::IsInteractable)) control->set_switchCheck(nullptr);
  }
  m_subscribed = nullptr;
}

void MToggle::LeaveGroup() {
  // Needs m_Group to be still set; were it cleared first, the entry would stay in the group's
  // dictionary.
  if (const Ref<MToggleGroup> owner = group()) owner->UnregisterToggle(m_flagInGroup, *this);
  m_Group = nullptr;
}

void MToggle::OnAwake() {
  MSelectable::OnAwake();
  if (!m_uToggle) m_uToggle = node().GetComponent<Engine::Toggle>();
  Subscribe();
  // A group loaded into the field does not list this toggle yet; the call is for the registration.
  SetToggleGroup(group(), true);
  // Brings the control and the state lists in line with the stored flag without telling the group.
  RefreshState(false);
}

void MToggle::RefreshSkin() {
  MSelectable::RefreshSkin();
  const Ref<MImage> background = mBackground();
  if (background && background.get() != this) background->set_uiSkin(uiSkin());
  const Ref<MImage> check = mCheckMark();
  // The check mark gets a skin derived from the toggle's if it has none. One it already has is
  // left alone, also at later refreshes.
  if (check && check.get() != this && !check->uiSkin()) check->set_uiSkin(GetUrlByUiSkin(State_Url_Flag_Check));
}

void MToggle::Release() {
  Unsubscribe();
  // Cleared so that the next OnAwake looks the control up again.
  m_uToggle = nullptr;
  LeaveGroup();
  MSelectable::Release();
}

void MToggle::DropReferences() {
  Unsubscribe();
  LeaveGroup();
  checkFunc = nullptr;
  checkFuncParam = Any();
  MSelectable::DropReferences();
}

// ----- MToggleGroup

bool MToggleGroup::IsMember(const MToggle& toggle) const {
  // Compares the object and not the flag, so a toggle turned away for a taken flag does not count
  // as a member.
  for (const auto& [key, member] : m_TogglesDic) {
    if (member.Lock().get() == &toggle) return true;
  }
  return false;
}

void MToggleGroup::OnValueChanged(const Ref<MToggle>& given, const Any& data) {
  // Thrown before anything changes. No toggle at all is accepted and means that none stays on.
  if (given && !IsMember(*given)) {
    throw InvalidArgument("Toggle {} is not part of ToggleGroup {}", given->node().name(), node().name());
  }
  const Ref<MToggleGroup> alive(this);
  // A member switched off where that is allowed stays off, and the group is left with none on.
  const Ref<MToggle> toggle = given && !given->isOn() && m_AllowSwitchOff ? nullptr : given;
  // Collected first, since SetState can run handlers that register or unregister toggles, which
  // would disturb a loop over the dictionary.
  std::vector<Ref<MToggle>> members;
  for (const auto& [key, member] : m_TogglesDic) {
    if (const Ref<MToggle> live = member.Lock()) members.push_back(live);
  }
  // With A on and B just switched on, A goes off and B, already on, returns early from SetState.
  // If the given toggle went off where that is not allowed, this turns it on again.
  for (const Ref<MToggle>& member : members) member->SetState(member == toggle, false);
  // Choosing the active toggle again raises no event.
  if (toggle == m_ActiveToggle.Lock()) return;
  // Stored before the dispatch, so that listeners find the new active toggle.
  m_ActiveToggle = toggle;
  const auto record = GetEvtData<UiEvent::UiToggleEvtData>();
  record->SetEvtData(UiEvtEnum::ItemIndexChange, toggle ? toggle->flagInGroup() : std::string(), toggle, data, false);
  DispatchEvent(record);
}

void MToggleGroup::SetActiveToggleFlag(const std::string& key, const Any& data) {
  // An empty or unknown flag finds no toggle, so all members go off, even where m_AllowSwitchOff
  // is false.
  OnValueChanged(GetToggleByFlag(key), data);
}

void MToggleGroup::SetCheckFunc(const ToggleGroupCheck& func, const Any& param) {
  checkFunc = func;
  checkFuncParam = func ? param : Any();
}

bool MToggleGroup::DoGroupCheck(const Ref<MToggle>& toggle) {
  return DoSwitchOffCheck(toggle) && DoGroupCheckFunc(toggle);
}

// Asked before the switch, so isOn() is the state about to be left: a toggle that is off may go
// on, one that is on needs m_AllowSwitchOff.
bool MToggleGroup::DoSwitchOffCheck(const Ref<MToggle>& toggle) { return !toggle->isOn() || m_AllowSwitchOff; }

bool MToggleGroup::DoGroupCheckFunc(const Ref<MToggle>& toggle) {
  return !checkFunc || checkFunc(Ref<MToggleGroup>(this), toggle, checkFuncParam);
}

void MToggleGroup::RegisterToggle(const std::string& key, const Ref<MToggle>& toggle) {
  if (key.empty()) return;
  const auto found = m_TogglesDic.find(key);
  // The first live holder keeps the flag and a second toggle is logged and turned away. An entry
  // whose toggle is gone counts as free and is overwritten below.
  if (found != m_TogglesDic.end() && found->second.Lock()) {
    if (found->second.Lock() == toggle) return;
    IU::Log("toggle group:" + node().name() + " has contained item:" + key);
    return;
  }
  m_TogglesDic.insert_or_assign(key, toggle);
}

void MToggleGroup::UnregisterToggle(const std::string& key) {
  if (!key.empty()) m_TogglesDic.erase(key);
}

void MToggleGroup::UnregisterToggle(const std::string& key, const MToggle& toggle) {
  const auto found = m_TogglesDic.find(key);
  // The holder is compared too, so that a toggle turned away for a duplicate flag does not remove
  // the entry of the one that has it.
  if (found != m_TogglesDic.end() && found->second.Lock().get() == &toggle) m_TogglesDic.erase(found);
}

bool MToggleGroup::AnyTogglesOn() const {
  for (const auto& [key, member] : m_TogglesDic) {
    if (const Ref<MToggle> live = member.Lock(); live && live->isOn()) return true;
  }
  return false;
}

Ref<MToggle> MToggleGroup::GetToggleByFlag(const std::string& key) const {
  if (key.empty()) return nullptr;
  const auto found = m_TogglesDic.find(key);
  // A flag whose toggle is gone gives none, like an unknown one.
  return found == m_TogglesDic.end() ? nullptr : found->second.Lock();
}

std::optional<std::string> MToggleGroup::ActiveToggleFlag() const {
  const Ref<MToggle> active = ActiveToggle();
  return active ? std::optional(active->flagInGroup()) : std::nullopt;
}

void MToggleGroup::DropReferences() {
  // Clears the group's side; the members are not visited or switched.
  m_TogglesDic.clear();
  checkFunc = nullptr;
  checkFuncParam = Any();
  MUIInterActiveBase::DropReferences();
}

}  // namespace UI::MUI
