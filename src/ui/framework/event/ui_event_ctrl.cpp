/*
 * Maps each kind of UI event to the component type that raises it, and lends out listeners and
 * takes back listeners and event data through two shared pools. The map is an array indexed by the
 * kind's number, built on first use and read through GetCompByEvt.
 */
#include "ui/framework/event/ui_event_ctrl.h"

#include "ui/framework/event/drag_evt_comp.h"
#include "ui/framework/event/ui_evt_comp.h"

namespace UI::UiEvent {

namespace {

std::array<Ref<const Type>, kUiEvtKinds> MakeKindTable() {
  // Starts out all null, so a kind that is not set below has no component type.
  std::array<Ref<const Type>, kUiEvtKinds> table{};
  const auto set = [&table](UiEvtEnum kind, const Type& type) { table[static_cast<size_t>(kind)] = &type; };
  // Several kinds share one component type, so different kinds can give the same answer.
  for (UiEvtEnum kind : {UiEvtEnum::Click, UiEvtEnum::Double, UiEvtEnum::MouseIn, UiEvtEnum::MouseOut,
                         UiEvtEnum::PointerDown, UiEvtEnum::PointerUp}) {
    set(kind, TypeOf<CommonEvtComp>());
  }
  for (UiEvtEnum kind : {UiEvtEnum::BeginDrag, UiEvtEnum::Drag, UiEvtEnum::EndDrag}) set(kind, TypeOf<DragEvtComp>());
  set(UiEvtEnum::LongPress, TypeOf<LongPressEvtComp>());
  set(UiEvtEnum::GetFocused, TypeOf<FocusedEvtComp>());
  set(UiEvtEnum::LossFocused, TypeOf<FocusedEvtComp>());
  return table;
}

}  // namespace

UiEventCtrl::UiEventCtrl() = default;

const std::array<Ref<const Type>, kUiEvtKinds>& UiEventCtrl::uiEvtTypes() {
  static const std::array<Ref<const Type>, kUiEvtKinds> table = MakeKindTable();
  return table;
}

Ref<const Type> UiEventCtrl::GetCompByEvt(UiEvtEnum evtType) const {
  const auto index = static_cast<int>(evtType);
  // The index is signed, so a negative number cast to the enumeration gives null, as does one of
  // kUiEvtKinds or more.
  return index >= 0 && index < kUiEvtKinds ? uiEvtTypes()[static_cast<size_t>(index)] : nullptr;
}

void UiEventCtrl::RecycleEventtData(const Ref<UiEvtDataBase>& data) { s_evtDataPool.RecycleObj(data); }

Ref<UiEvtListener> UiEventCtrl::GetEvtListener() { return s_evtListenerPool.GetObj(); }

void UiEventCtrl::RecycleListener(const Ref<UiEvtListener>& listener) { s_evtListenerPool.RecycleObj(listener); }

void UiEventCtrl::ClearPools() {
  s_evtDataPool.ClearPool();
  s_evtListenerPool.ClearPool();
}

}  // namespace UI::UiEvent
