/*
 * Turns pointer callbacks, a press timer and a per-frame focus check into UI events on the widget
 * that shares the component's node. `Handles` and `OnUiEvent` pass to the subclass's `TakesKind`
 * and `OnPointer`, and most events then reach the widget through `TriggerUiEvt`. A click may be
 * held back there until a second click or a delayed call settles what it was. The long press is
 * dispatched from its timer instead, so that timer has to be stopped when the press ends or the
 * component goes away.
 */
#include "ui/framework/event/ui_evt_comp.h"

#include "engine/scene/node.h"
#include "ui/framework/core/iu.h"
#include "ui/widgets/core/m_ui_base.h"

namespace UI::UiEvent {

namespace {

Ref<Engine::PointerEventData> CopyOf(const Engine::PointerEventData& data) {
  const auto copy = New<Engine::PointerEventData>();
  copy->pointerId = data.pointerId;
  copy->button = data.button;
  copy->position = data.position;
  copy->pressPosition = data.pressPosition;
  copy->delta = data.delta;
  copy->scrollDelta = data.scrollDelta;
  copy->dragging = data.dragging;
  copy->pressEventCamera = data.pressEventCamera;
  copy->pointerCurrentRaycast = data.pointerCurrentRaycast;
  copy->pointerPress = data.pointerPress;
  copy->pointerDrag = data.pointerDrag;
  return copy;
}

}  // namespace

// ----- UiEvtCompBase

Ref<MUI::MUIBase> UiEvtCompBase::eui() {
  if (!m_eui) {
    // Runs again once the weakly held widget is gone, and takes the first interactive widget in
    // the list.
    for (const Ref<MUI::MUIBase>& widget : node().GetComponents<MUI::MUIBase>()) {
      if (dynamic_cast<IUiEvtWidget*>(widget.get())) {
        m_eui = widget;
        break;
      }
    }
  }
  return m_eui.Lock();
}

void UiEvtCompBase::SetEUI(const Ref<MUI::MUIBase>& widget) {
  if (!widget || dynamic_cast<IUiEvtWidget*>(widget.get())) m_eui = widget;
}

IUiEvtWidget* UiEvtCompBase::Widget() { return dynamic_cast<IUiEvtWidget*>(eui().get()); }

void UiEvtCompBase::TriggerUiEvt(UiEvtEnum evtType, const Ref<Engine::PointerEventData>& eventData) {
  IUiEvtWidget* const widget = Widget();
  if (!widget) return;
  if (evtType == UiEvtEnum::Click && widget->DoubleClickDelay() > 0.f) {
    // Both clicks build this delegate from the same object and method, so `CancelCall` on the
    // second names the call that the first one scheduled. With a delay of 0.3, clicks at 0 and 0.2
    // seconds give one `Double` with the second click's data; a click alone is dispatched at 0.3.
    const Action held(this, &UiEvtCompBase::BaseOnPointerClick);
    if (!m_evtData) {
      m_evtData = eventData ? CopyOf(*eventData) : New<Engine::PointerEventData>();
      CallLater(held, widget->DoubleClickDelay());
      return;
    }
    CancelCall(held);
    m_evtData = nullptr;
    evtType = UiEvtEnum::Double;
  }
  widget->DispatchEvent(evtType, eventData);
}

void UiEvtCompBase::BaseOnPointerClick() {
  if (!m_evtData) return;
  // Taken out before the dispatch, so a click raised by a listener starts a hold of its own.
  const Ref<Engine::PointerEventData> data = std::move(m_evtData);
  m_evtData = nullptr;  // also when the widget is gone, so that a later click starts afresh
  if (IUiEvtWidget* const widget = Widget()) widget->DispatchEvent(UiEvtEnum::Click, data);
}

bool UiEvtCompBase::Handles(Engine::UiEvent kind) const { return TakesKind(kind); }

void UiEvtCompBase::OnUiEvent(Engine::UiEvent kind, const Ref<Engine::PointerEventData>& data) {
  OnPointer(kind, data);
}

void UiEvtCompBase::DropReferences() {
  // A delayed click call that still comes after this finds no data and does nothing.
  m_evtData = nullptr;
  m_eui = nullptr;
}

// ----- CommonEvtComp

namespace {

// `TakesKind` and `OnPointer` both read this table, so a kind added here is accepted and
// dispatched alike.
std::optional<UiEvtEnum> CommonKindOf(Engine::UiEvent kind) {
  switch (kind) {
    case Engine::UiEvent::PointerClick:
      return UiEvtEnum::Click;
    case Engine::UiEvent::PointerEnter:
      return UiEvtEnum::MouseIn;
    case Engine::UiEvent::PointerExit:
      return UiEvtEnum::MouseOut;
    case Engine::UiEvent::PointerDown:
      return UiEvtEnum::PointerDown;
    case Engine::UiEvent::PointerUp:
      return UiEvtEnum::PointerUp;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool CommonEvtComp::TakesKind(Engine::UiEvent kind) const { return CommonKindOf(kind).has_value(); }

void CommonEvtComp::OnPointer(Engine::UiEvent kind, const Ref<Engine::PointerEventData>& data) {
  if (const std::optional<UiEvtEnum> evt = CommonKindOf(kind)) TriggerUiEvt(*evt, data);
}

// ----- LongPressEvtComp

void LongPressEvtComp::set_pressTime(float value) {
  if (value > 0.f) m_PressTime = value;
}

bool LongPressEvtComp::TakesKind(Engine::UiEvent kind) const {
  return kind == Engine::UiEvent::PointerDown || kind == Engine::UiEvent::PointerUp;
}

void LongPressEvtComp::OnPointer(Engine::UiEvent kind, const Ref<Engine::PointerEventData>& /*data*/) {
  if (kind == Engine::UiEvent::PointerDown) {
    m_LongPressed = false;
    // The time is read at the press, so a new `pressTime` counts from the next press on.
    if (IU::gUpdateMgr) IU::gUpdateMgr->DoOnce(m_PressTime, Timer(), Any(), 0.f, true);
  } else {
    StopTimer();
  }
}

UIGUpdate::OnTimerEvent LongPressEvtComp::Timer() {
  return UIGUpdate::OnTimerEvent(this, &LongPressEvtComp::DoLongPress);
}

void LongPressEvtComp::StopTimer() {
  // `Timer` builds the same delegate each time, so the running timer can be named without keeping
  // a handle to it.
  if (IU::gUpdateMgr) IU::gUpdateMgr->ClearUpdateTimerFunc(Timer());
}

void LongPressEvtComp::OnDisable() { StopTimer(); }

void LongPressEvtComp::OnDestroy() { StopTimer(); }

void LongPressEvtComp::DoLongPress(const Ref<UIGUpdate::TimerHandler>& /*timer*/, const Any& /*args*/) {
  IUiEvtWidget* const widget = Widget();
  if (!widget) return;
  widget->DispatchEvent(UiEvtEnum::LongPress, true);
  m_LongPressed = true;
}

// ----- FocusedEvtComp

void FocusedEvtComp::OnUpdate() {
  IUiEvtWidget* const widget = Widget();
  if (!widget) return;
  const std::optional<bool> focused = widget->inputFocused();
  if (!focused || *focused == m_isFocused) return;
  // Stored before the event is raised, so listeners read the new state and one change raises one
  // event.
  m_isFocused = *focused;
  TriggerUiEvt(m_isFocused ? UiEvtEnum::GetFocused : UiEvtEnum::LossFocused, nullptr);
}

}  // namespace UI::UiEvent
