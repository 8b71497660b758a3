#include "ui/widgets/container/m_panel.h"

#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_util.h"
#include "ui/framework/event/ui_event_ctrl.h"
#include "ui/framework/event/ui_evt_comp.h"

namespace UI {

// ----- MPanel

void MPanel::OnAwake() {
  MRenderCon::OnAwake();
  RefreshDragComp();
}

void MPanel::set_dragHeight(int value) {
  if (value == m_dragHeight) return;
  m_dragHeight = value;
  RefreshDragComp();
}

void MPanel::RefreshDragComp() {
  Ref<UIEvent::UiEvtCompBase> comp = m_paenlDragComp.Lock();
  if (!canDrag()) {
    if (!comp) return;
    if (UIUtil::MUI_EDITOR) {
      TryDestroyComp(comp);
      m_paenlDragComp = nullptr;
    } else {
      comp->set_enabled(false);
    }
    return;
  }
  if (!comp) {
    // The drag component is whatever class raises the drag kinds.
    const Ref<const Type> type = IU::uiEvtCtrl->GetCompByEvt(UIEvent::UiEvtEnum::BeginDrag);
    if (!type) return;
    comp = Cast<UIEvent::UiEvtCompBase>(GetAddComponent(*type));
    m_paenlDragComp = comp;
  }
  if (!comp) return;
  comp->set_enabled(true);
  comp->SetEUI(this);
}

Ref<MUIBase> MPanel::mParentPanel() { return this; }

void MPanel::TryRegisterQuickFind() {}

void MPanel::OnEditorExport() {
  MRenderCon::OnEditorExport();
  ForgetTreeLinks();
}

void MPanel::Release() {
  ForgetLoadedSources();
  MRenderCon::Release();
}

// ----- MPanelTab

void MPanelTab::OnEditorExport() {
  MCanvasCon::OnEditorExport();
  ForgetTreeLinks();
}

// ----- MLayer

Ref<MUIBase> MLayer::mParentPanel() { return nullptr; }

void MLayer::RegisterQuickFind(MUIBase& /*child*/) {}

}  // namespace UI
