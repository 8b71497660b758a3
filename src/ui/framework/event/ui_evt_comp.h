#pragma once

#include <optional>

#include "engine/controls/events/ui_event.h"
#include "engine/scene/component.h"
#include "ui/framework/core/g_update_ctrl.h"
#include "ui/framework/event/ui_evt_data.h"

namespace UI::MUI {
class MUIBase;
}  // namespace UI::MUI

namespace UI::UiEvent {

/// What the event components need of the widget they serve: the interactive widgets implement it.
class NATIVE IUiEvtWidget {
 public:
  /// Seconds within which a second click makes a double click; 0 or less turns double clicks off.
  virtual float DoubleClickDelay() const = 0;
  /// Runs a pooled record of that kind on the widget and bubbles it up.
  virtual void DispatchEvent(UiEvtEnum type, const Ref<Engine::PointerEventData>& eventData) = 0;
  virtual void DispatchEvent(UiEvtEnum type, bool toParent) = 0;
  /// For an input widget, whether it has the keyboard focus; none for any other widget.
  virtual std::optional<bool> inputFocused() const { return std::nullopt; }

 protected:
  ~IUiEvtWidget() = default;
};

/// An engine behaviour on a widget's node that turns the engine's pointer callbacks into UI events for the widget.
/// It holds its widget weakly; without one on its node it drops its events.
class UiEvtCompBase : public Engine::Component, public Engine::IUiEventHandler {
 public:
  /// The widget served; found on the node when it was not set.
  PROPERTY Ref<MUI::MUIBase> eui();
  /// A widget that is not interactive is ignored.
  void SetEUI(const Ref<MUI::MUIBase>& widget);

  /// Raises a kind on the widget. With a positive double-click delay a click is held back: a second click within the
  /// delay turns into one `Double`, else the held click is dispatched once the delay is over.
  void TriggerUiEvt(UiEvtEnum evtType, const Ref<Engine::PointerEventData>& eventData);
  /// Dispatches the held click, if any.
  void BaseOnPointerClick();
  /// Whether a click is held back.
  PROPERTY bool clickPending() const { return static_cast<bool>(m_evtData); }

  NATIVE bool Handles(Engine::UiEvent kind) const override;
  NATIVE void OnUiEvent(Engine::UiEvent kind, const Ref<Engine::PointerEventData>& data) override;

 protected:
  /// The widget served, as the interface; null when there is none.
  IUiEvtWidget* Widget();
  /// The engine kinds a component takes, and what it does with them.
  virtual bool TakesKind(Engine::UiEvent /*kind*/) const { return false; }
  virtual void OnPointer(Engine::UiEvent /*kind*/, const Ref<Engine::PointerEventData>& /*data*/) {}
  void DropReferences() override;

 private:
  Weak<MUI::MUIBase> m_eui;
  /// A copy of the held click's pointer data, so that later input cannot change it.
  Ref<Engine::PointerEventData> m_evtData;
};

/// Clicks, enter, exit, down and up.
class CommonEvtComp : public UiEvtCompBase {
 protected:
  bool TakesKind(Engine::UiEvent kind) const override;
  void OnPointer(Engine::UiEvent kind, const Ref<Engine::PointerEventData>& data) override;
};

/// Raises `LongPress` when the pointer stays down for `pressTime` seconds.
class LongPressEvtComp : public UiEvtCompBase {
 public:
  PROPERTY float pressTime() const { return m_PressTime; }
  /// 0 or less is ignored.
  void set_pressTime(float value);
  /// True from the long press to the next press.
  PROPERTY bool longPressed() const { return m_LongPressed; }
  /// Whether a click should still follow a long press; for the scripts, read by nothing here.
  bool runClickFunc = true;

 protected:
  bool TakesKind(Engine::UiEvent kind) const override;
  void OnPointer(Engine::UiEvent kind, const Ref<Engine::PointerEventData>& data) override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  UIGUpdate::OnTimerEvent Timer();
  void StopTimer();
  void DoLongPress(const Ref<UIGUpdate::TimerHandler>& timer, const Any& args);

  STORED float m_PressTime = 1.f;
  bool m_LongPressed = false;
};

/// Raises `GetFocused` and `LossFocused` when an input widget's focus changes, looking once a frame.
class FocusedEvtComp : public UiEvtCompBase {
 public:
  PROPERTY bool isFocused() const { return m_isFocused; }

 protected:
  void OnUpdate() override;

 private:
  bool m_isFocused = false;
};

}  // namespace UI::UiEvent
