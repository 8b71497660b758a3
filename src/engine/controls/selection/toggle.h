#pragma once

#include <vector>

#include "engine/controls/events/selectable.h"

namespace Engine {

class ToggleGroup;

/// How the check graphic comes and goes.
enum class ToggleTransition { None = 0, Fade = 1 };

/// A control that a click or Return switches on and off. The check graphic shows while it is on.
class Toggle : public Selectable {
 public:
  PROPERTY bool isOn() const { return m_isOn; }
  /// Tells `onValueChanged` when the value changes. In a group that allows no switch-off, the one member that is on
  /// stays on.
  void set_isOn(bool value) { Set(value, true); }
  /// The same, and nobody is told.
  void SetIsOnQuietly(bool value) { Set(value, false); }

  PROPERTY ToggleTransition toggleTransition() const { return m_toggleTransition; }
  void set_toggleTransition(ToggleTransition value) { m_toggleTransition = value; }
  /// The check mark, shown while it is on. Its tint's alpha does the showing, so its own colour is left alone.
  PROPERTY const Ref<Graphic>& checkGraphic() const { return m_checkGraphic; }
  void set_checkGraphic(const Ref<Graphic>& value);

  /// Joins that group, or none, while it is on. A member that is on switches the others off.
  PROPERTY const Ref<ToggleGroup>& group() const { return m_group; }
  void set_group(const Ref<ToggleGroup>& value);

  /// With the new value.
  PROPERTY Event<void(bool)>& onValueChanged() { return m_onValueChanged; }

  /// Asked before a click or Return switches it, so that whatever wraps it may refuse; none, or one whose target is
  /// gone, allows. Setting it from code is never refused.
  NATIVE const Delegate<bool()>& switchCheck() const { return m_switchCheck; }
  NATIVE void set_switchCheck(const Delegate<bool()>& check) { m_switchCheck = check; }

  NATIVE bool Handles(UiEvent kind) const override;
  NATIVE void OnUiEvent(UiEvent kind, const Ref<PointerEventData>& data) override;

 protected:
  /// The left button or a finger flips it.
  virtual void OnPointerClick(const Ref<PointerEventData>& data);
  /// Return flips it.
  virtual void OnSubmit(const Ref<PointerEventData>& data);
  /// Flips it if it is on and interactable, and its switch check allows. What clicks and submits call.
  virtual void InternalToggle();

  void OnEnable() override;
  void OnDisable() override;
  void DropReferences() override;

 private:
  friend class ToggleGroup;

  void Set(bool value, bool notify);
  void ShowCheck(bool instant);

  STORED bool m_isOn = false;
  STORED ToggleTransition m_toggleTransition = ToggleTransition::Fade;
  STORED Ref<Graphic> m_checkGraphic;
  STORED Ref<ToggleGroup> m_group;
  Event<void(bool)> m_onValueChanged;
  Delegate<bool()> m_switchCheck;
};

/// Keeps at most one of its toggles on: one that comes on, or joins while on, switches the others off. Toggles join
/// it through `Toggle::group`, while they are on.
class ToggleGroup : public Component {
 public:
  /// Whether the member that is on may be switched off, leaving none on. Without it, the group switches its first
  /// member on when it starts, or is switched on, with none on, and the last member that is on stays on.
  PROPERTY bool allowSwitchOff() const { return m_allowSwitchOff; }
  void set_allowSwitchOff(bool value);

  bool AnyTogglesOn() const;
  /// The members that are on: at most one, unless they came on while the group was off.
  std::vector<Ref<Toggle>> TogglesOn() const;
  /// The first member that is on, if any.
  Ref<Toggle> FirstToggleOn() const;
  /// Switches every member off, and tells their listeners, whatever `allowSwitchOff` says.
  void SwitchAllOff(bool notify = true);

  /// Switches off every member but that one, telling their listeners if `notify`.
  void SwitchOthersOff(const Ref<Toggle>& toggle, bool notify = true);

 protected:
  void OnEnable() override { EnsureValidState(); }
  /// Its members join as they come on, which may be after the group: a template's have all joined by now.
  void OnStart() override { EnsureValidState(); }
  void DropReferences() override { m_toggles.clear(); }

 private:
  friend class Toggle;

  void Register(const Ref<Toggle>& toggle);
  void Unregister(const Toggle& toggle);
  /// A group that allows no switch-off gets its first member switched on.
  void EnsureValidState();

  STORED bool m_allowSwitchOff = false;
  std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace Engine
