/*
 * Times pointer down, up and click as they pass from a CommonEvtComp to the BenchWidget on the
 * same node. The component's OnUiEvent is called directly, and the widget's DispatchEvent takes a
 * record from IU::uiEvtCtrl, fills it, runs the listener and recycles the record. So IU::InstMgrs
 * and the listener both come before the first event.
 */
#include <benchmark/benchmark.h>

#include "support/allocations.h"
#include "support/test_canvas.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/event/ui_event_ctrl.h"
#include "ui/framework/event/ui_evt_comp.h"
#include "ui/widgets/core/m_ui_base.h"

namespace {

using namespace UI::UiEvent;

/// A widget that runs each event's pooled record through one listener and gives it back, as the interactive widgets
/// do.
class BenchWidget : public UI::MUI::MUIBase, public IUiEvtWidget {
 public:
  float DoubleClickDelay() const override { return 0.f; }
  void DispatchEvent(UiEvtEnum type, const Ref<Engine::PointerEventData>& eventData) override {
    const Ref<UiEvtDataBase> record = IU::uiEvtCtrl->GetEventData<UiEvtDataBase>();
    record->SetEvtData(type, Any(), true);
    record->evtData = eventData;
    record->sourceEvtUI = record->evtUI = this;
    listener(record, Any());
    // The record goes back only after the listener returns, so a listener must not keep it for
    // later.
    IU::uiEvtCtrl->RecycleEventtData(record);
  }
  void DispatchEvent(UiEvtEnum type, bool toParent) override {
    const Ref<UiEvtDataBase> record = IU::uiEvtCtrl->GetEventData<UiEvtDataBase>();
    record->SetEvtData(type, Any(), toParent);
    listener(record, Any());
    IU::uiEvtCtrl->RecycleEventtData(record);
  }

  UiEvtCallBack listener;
  int64_t heard = 0;
};

/// Down, up and click on a widget: the component's translation and the pooled record, without the engine's raycast.
void PointerEventsToAWidget(benchmark::State& state) {
  TestCanvas screen(Engine::Options::Display::None);
  IU::InstMgrs();
  const Ref<Engine::Node> box = screen.AddBox({0, 0, 40, 40});
  const Ref<BenchWidget> widget = box->AddComponent<BenchWidget>();
  // The widget stores this listener, so capturing a Ref instead of the raw pointer would make the
  // widget hold itself.
  widget->listener = [target = widget.get()](const Ref<UiEvtDataBase>& evt, const Any&) {
    target->heard += static_cast<int>(evt->evtType);
  };
  const Ref<CommonEvtComp> comp = box->AddComponent<CommonEvtComp>();
  const Ref<Engine::PointerEventData> data = New<Engine::PointerEventData>();
  comp->OnUiEvent(Engine::UiEvent::PointerClick, data);  // fills the pool
  {
    // The inner block ends the allocation count before the reporting and ReleaseCallbacks below.
    const AllocationCounter allocations(state);
    for (auto _ : state) {
      comp->OnUiEvent(Engine::UiEvent::PointerDown, data);
      comp->OnUiEvent(Engine::UiEvent::PointerUp, data);
      comp->OnUiEvent(Engine::UiEvent::PointerClick, data);
    }
  }
  benchmark::DoNotOptimize(widget->heard);
  // Each iteration sends three events, so 1,000 iterations count as 3,000 items.
  state.SetItemsProcessed(state.iterations() * 3);
  IU::ReleaseCallbacks();
}
BENCHMARK(PointerEventsToAWidget);

}  // namespace
