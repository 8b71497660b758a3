#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/controls/selection/toggle.h"
#include "ui/widgets/selectable/m_selectable.h"

namespace UI::MUI {

class MToggleGroup;

/// The on/off widget. It keeps its own on flag, which the toggle control follows, and may belong to a group under a
/// key. Its background and check mark are image widgets; the check mark's skin is the toggle's with "_ck" unless it has
/// one of its own. A script's check function may refuse clicks.
class MToggle : public MSelectable, public UControl::IToggleWidget {
 public:
  static constexpr const char* State_Url_Flag_Check = "_ck";
  static constexpr const char* ToggleUiCfgTag = "toggleCfgs";
  using ToggleCheck = Delegate<bool(const Ref<MToggle>& toggle, const Any& param)>;

  MToggle() : MSelectable(UiTypeEnmu::toggle, ToggleUiCfgTag) {}

  PROPERTY virtual Ref<Engine::Toggle> uToggle() const { return m_uToggle.Lock(); }
  virtual void set_uToggle(const Ref<Engine::Toggle>& value);
  /// The image widgets on the control's target image and check graphic.
  PROPERTY virtual Ref<MImage> mBackground();
  PROPERTY virtual Ref<MImage> mCheckMark();

  /// The text widget of the second child, looked up at each read.
  PROPERTY Ref<MText> mText() override;
  void set_mText(const Ref<MText>& value) override;

  /// Asked by the control before a click switches it: the own check, then the group's.
  bool IsInteractable() override;
  PROPERTY virtual bool isOn() const { return m_IsOn; }
  virtual void set_isOn(bool value) { SetState(value, true); }
  /// Nothing when the flag is already `state`.
  virtual void SetState(bool state, bool setChange);
  /// Brings the control and the state widgets to the flag; tells the group when `setChange`.
  virtual void RefreshState(bool setChange);
  /// The control's own flag as text; writing sets the control, whose change comes back here.
  PROPERTY virtual std::optional<std::string> isOnStr() const;
  virtual void set_isOnStr(const std::optional<std::string>& value);
  PROPERTY virtual Engine::ToggleTransition toggleTransition() const;
  virtual void set_toggleTransition(Engine::ToggleTransition value);
  /// 0 none, 1 fade.
  PROPERTY virtual int toggleTransitionNum() const { return static_cast<int>(toggleTransition()); }
  virtual void set_toggleTransitionNum(int value);
  /// An empty function removes the check.
  virtual void SetCheckFunc(const ToggleCheck& func, const Any& param = {});
  /// Asked before a click toggles, with its parameter; none lets every click through.
  ToggleCheck checkFunc;
  Any checkFuncParam;
  virtual bool DoCheckFunc();
  virtual bool DoGroupCheck();

  /// The control's change: takes the value, then raises `ValueChange` to the parents too.
  void OnValueChanged(bool value);

  PROPERTY Ref<MToggleGroup> group() const { return m_Group.Lock(); }
  /// Moves it to that group, as `SetToggleGroup` with true does.
  void set_group(const Ref<MToggleGroup>& value) { SetToggleGroup(value, true); }
  /// Leaves the current group; joins the given one, and switches it when this is on and the group is new.
  void SetToggleGroup(const Ref<MToggleGroup>& group, bool setMemberValue);
  PROPERTY const std::string& flagInGroup() const { return m_flagInGroup; }
  void set_flagInGroup(const std::string& value);

  /// `Selected` while on, else the control's last state when it reports one, else `None`.
  MSelectionState CalcCurState() override;
  void OnMStateChange() override;
  /// Unsubscribes from the control, forgets it and leaves the group.
  void Release() override;

 protected:
  void OnAwake() override;
  void RefreshSkin() override;
  void DropReferences() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void LeaveGroup();

  STORED Weak<Engine::Toggle> m_uToggle;
  STORED Weak<MToggleGroup> m_Group;
  STORED std::string m_flagInGroup;
  STORED bool m_IsOn = false;
  /// The control whose change event it listens to, so that it subscribes once.
  Weak<Engine::Toggle> m_subscribed;
};

/// Holds toggles by key and keeps at most one of them on. With `allowSwitchOff` the on member may be switched off,
/// which leaves the group with none; without it the on member refuses a click. Raises `ItemIndexChange` when the
/// active member changes.
class MToggleGroup : public MUIInterActiveBase {
 public:
  using ToggleGroupCheck = Delegate<bool(const Ref<MToggleGroup>& group, const Ref<MToggle>& toggle, const Any& param)>;

  MToggleGroup() : MUIInterActiveBase(UiTypeEnmu::togglegroup) {}

  PROPERTY bool allowSwitchOff() const { return m_AllowSwitchOff; }
  void set_allowSwitchOff(bool value) { m_AllowSwitchOff = value; }

  /// Turns on the given member and every other off; no toggle turns all off. Throws for a toggle that is no member.
  void OnValueChanged(const Ref<MToggle>& toggle, const Any& data = {});
  virtual void SetActiveToggleFlag(const std::string& key, const Any& data = {});
  virtual void SetCheckFunc(const ToggleGroupCheck& func, const Any& param = {});
  /// Asked before a member's click toggles it, with its parameter; none lets every click through.
  ToggleGroupCheck checkFunc;
  Any checkFuncParam;
  virtual bool DoGroupCheck(const Ref<MToggle>& toggle);
  virtual bool DoSwitchOffCheck(const Ref<MToggle>& toggle);
  virtual bool DoGroupCheckFunc(const Ref<MToggle>& toggle);

  /// An empty key is ignored; a taken key is refused with a log line.
  void RegisterToggle(const std::string& key, const Ref<MToggle>& toggle);
  /// Removes the key's entry.
  void UnregisterToggle(const std::string& key);
  /// Removes the key's entry only when it is that toggle's.
  NATIVE void UnregisterToggle(const std::string& key, const MToggle& toggle);
  bool AnyTogglesOn() const;
  PROPERTY Ref<MToggle> ActiveToggle() const { return m_ActiveToggle.Lock(); }
  Ref<MToggle> GetToggleByFlag(const std::string& key) const;
  PROPERTY std::optional<std::string> ActiveToggleFlag() const;
  void set_ActiveToggleFlag(const std::string& key) { SetActiveToggleFlag(key); }

 protected:
  void DropReferences() override;

 private:
  bool IsMember(const MToggle& toggle) const;

  STORED bool m_AllowSwitchOff = false;
  Weak<MToggle> m_ActiveToggle;
  std::map<std::string, Weak<MToggle>> m_TogglesDic;
};

}  // namespace UI::MUI
