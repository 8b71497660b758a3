#include "ui/game/ui_drag_mgr.h"

#include "engine/controls/events/ui_event.h"
#include "engine/scene/node.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_util.h"
#include "ui/framework/event/drag_evt_comp.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_panel_ctrl.h"
#include "ui/widgets/container/m_panel.h"
#include "ui/widgets/core/m_ui_inter_active_base.h"

using namespace UI;
using namespace UI::UiEvent;

void UIDragMgr::DragFuncClass::Dispose() {
  beginFunc = nullptr;
  endFunc = nullptr;
  toPanelHandler = nullptr;
}

void UIDragMgr::AddBeginDragListener(const Ref<MUI::MUIInterActiveBase>& ui, const UiEvtCallBack& func,
                                     const Any& attachParam) {
  Entry& entry = GetOrAddEntry(ui);
  entry.funcs->beginFunc = func;
  ui->AddEventListener(UiEvtEnum::BeginDrag, {this, &UIDragMgr::OnBeginDrag}, attachParam);
  // The end of each drag must be heard too, for the widget to block hits again; with the value the end callback has.
  ui->AddEventListener(UiEvtEnum::EndDrag, {this, &UIDragMgr::OnEndDrag}, entry.endParam);
  const Ref<DragEvtComp> drag = Cast<DragEvtComp>(ui->dragComp());
  if (drag && GIU::panelCtrl) drag->set_cloneParent(GIU::panelCtrl->GetLayerTf(dragLayerIndex));
}

void UIDragMgr::AddEndDragListener(const Ref<MUI::MUIInterActiveBase>& ui, const UiEvtCallBack& func,
                                   const DragItem2PanelHandler& toPanelHandler, const Any& attachParam) {
  Entry& entry = GetOrAddEntry(ui);
  entry.funcs->endFunc = func;
  entry.funcs->toPanelHandler = toPanelHandler;
  entry.endParam = attachParam;
  ui->AddEventListener(UiEvtEnum::EndDrag, {this, &UIDragMgr::OnEndDrag}, attachParam);
}

void UIDragMgr::RemoveDragListener(const Ref<MUI::MUIInterActiveBase>& ui, bool removeComp) {
  ui->RemoveEventListener(UiEvtEnum::BeginDrag, {this, &UIDragMgr::OnBeginDrag});
  ui->RemoveEventListener(UiEvtEnum::EndDrag, {this, &UIDragMgr::OnEndDrag});
  if (Entry* entry = FindEntry(ui.get())) {
    // Its end will not be heard any more: it blocks hits again now, or it never would.
    if (entry->dragging) ui->set_blocksRaycasts(true);
    const Ref<DragFuncClass> funcs = entry->funcs;
    m_Dic.erase(ui.get());
    funcs->Dispose();
  }
  if (removeComp)
    if (const Ref<UiEvtCompBase> drag = ui->dragComp()) ui->TryDestroyComp(drag);
}

void UIDragMgr::OnBeginDrag(const Ref<UiEvtDataBase>& evt, const Any& attachParam) {
  const Ref<MUI::MUIInterActiveBase> dragged = Cast<MUI::MUIInterActiveBase>(evt->evtUI.Lock());
  m_DragUI = dragged.get();
  if (!dragged) return;
  dragged->set_blocksRaycasts(false);
  Entry* entry = FindEntry(dragged.get());
  if (!entry) return;
  entry->dragging = true;
  // Held, since the callback may remove the widget's listeners, which disposes the entry.
  if (const Ref<DragFuncClass> funcs = entry->funcs; funcs->beginFunc) funcs->beginFunc(evt, attachParam);
}

void UIDragMgr::OnEndDrag(const Ref<UiEvtDataBase>& evt, const Any& attachParam) {
  // The widget whose listener this is: a widget may listen to the end of its drags without listening to their start,
  // and then the last drag's widget is another one.
  const Ref<MUI::MUIInterActiveBase> dragged = Cast<MUI::MUIInterActiveBase>(evt->evtUI.Lock());
  m_DragUI = dragged.get();
  FindReceiver(evt, dragged);
  if (!dragged) return;
  dragged->set_blocksRaycasts(true);
  Entry* entry = FindEntry(dragged.get());
  if (!entry) return;
  entry->dragging = false;

  // Held, since the end callback may remove the widget's listeners, which disposes the entry.
  const Ref<DragFuncClass> funcs = entry->funcs;
  if (funcs->endFunc) funcs->endFunc(evt, attachParam);
  if (funcs->toPanelHandler) funcs->toPanelHandler(attachParam, m_ToPanel.Lock(), m_ReceiverUI.Lock());
}

void UIDragMgr::FindReceiver(const Ref<UiEvtDataBase>& evt, const Ref<MUI::MUIInterActiveBase>& dragged) {
  m_ReceiverUI = nullptr;
  m_ToPanel = nullptr;
  const Ref<Engine::Node> hit = evt->evtData ? evt->evtData->pointerCurrentRaycast.node : nullptr;
  const Ref<MUI::MUIInterActiveBase> receiver = hit ? hit->GetComponent<MUI::MUIInterActiveBase>() : nullptr;
  if (!receiver) return;
  m_ReceiverUI = receiver.get();
  receiver->DispatchEvent(
      receiver->GetEvtData<UiEvtDataBase>()->SetEvtData(UiEvtEnum::ReceiveDragFrom, Any(dragged), true));
  if (IU::uiUtil) m_ToPanel = IU::uiUtil->FindInParents<MUI::MPanel>(&receiver->node()).get();
}

UIDragMgr::Entry* UIDragMgr::FindEntry(const MUI::MUIInterActiveBase* ui) {
  const auto found = m_Dic.find(ui);
  if (found == m_Dic.end()) return nullptr;
  // A released widget's address may have been taken by a new one.
  if (found->second.ui.Lock().get() == ui) return &found->second;
  m_Dic.erase(found);
  return nullptr;
}

UIDragMgr::Entry& UIDragMgr::GetOrAddEntry(const Ref<MUI::MUIInterActiveBase>& ui) {
  if (Entry* entry = FindEntry(ui.get())) return *entry;
  std::erase_if(m_Dic, [](const auto& item) { return !item.second.ui.Lock(); });
  return m_Dic.emplace(ui.get(), Entry{ui.get(), New<DragFuncClass>()}).first->second;
}
