/*
 * Sets up a window's dragging and defines where panels and layers stand in the widget tree.
 * Creation and each change of the drag height lead to `RefreshDragComp`, which brings the drag
 * component in line with `canDrag`. A panel names itself as parent panel, while a layer names
 * none.
 */
#include "ui/widgets/container/m_panel.h"

#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_util.h"
#include "ui/framework/event/drag_evt_comp.h"

namespace UI::MUI {

// ----- MPanel

void MPanel::OnAwake() {
  MRenderCon::OnAwake();
  RefreshDragComp();
}

int MPanel::localSortOrder() const { return MRenderCon::localSortOrder(); }

void MPanel::set_localSortOrder(int value) { MRenderCon::set_localSortOrder(value); }

void MPanel::set_dragHeight(int value) {
  if (value == m_dragHeight) return;
  m_dragHeight = value;
  RefreshDragComp();
}

void MPanel::RefreshDragComp() {
  Ref<UiEvent::DragEvtComp> comp = m_paenlDragComp.Lock();
  if (!canDrag()) {
    if (!comp) return;
    // The editor removes the component altogether. At run time it is only disabled and stays
    // linked, so a later positive height switches the same one on again.
    if (UIUtil::MUI_EDITOR) {
      TryDestroyComp(comp);
      m_paenlDragComp = nullptr;
    } else {
      comp->set_enabled(false);
    }
    return;
  }
  if (!comp) {
    comp = GetAddComponent<UiEvent::DragEvtComp>();
    m_paenlDragComp = comp;
  }
  comp->set_enabled(true);
  comp->SetEUI(this);
  // The panel itself moves, and only a press in the strip along its top edge starts a drag.
  comp->set_dragAvailableMaxHeight(m_dragHeight);
  comp->set_dragTargetType(UiEvent::DragEvtComp::EDragTargetType::Self);
}

Ref<MUIBase> MPanel::mParentPanel() { return this; }

void MPanel::TryRegisterQuickFind() {}

void MPanel::OnEditorExport() {
  MRenderCon::OnEditorExport();
  ForgetTreeLinks();
}

void MPanel::Release() {
  // The callback is dropped before the teardown, so a reveal during it would have nothing to run.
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

}  // namespace UI::MUI
