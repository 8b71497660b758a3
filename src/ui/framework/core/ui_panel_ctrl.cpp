#include "ui/framework/core/ui_panel_ctrl.h"

#include <algorithm>
#include <functional>

#include "ui/widgets/core/m_ui_base.h"

namespace UI::UICtrl {

namespace {

IUiSortedPanel* AsPanel(const Ref<MUI::MUIBase>& widget) { return dynamic_cast<IUiSortedPanel*>(widget.get()); }

}  // namespace

void UIPanelCtrl::InitLayerPanels() { m_layerPanels.assign(static_cast<size_t>(std::max(layerMaxNum(), 0)), {}); }

UIPanelCtrl::PanelList* UIPanelCtrl::ListAt(int layer) {
  if (layer < 0 || layer >= layerMaxNum() || layer >= static_cast<int>(m_layerPanels.size())) return nullptr;
  return &m_layerPanels[static_cast<size_t>(layer)];
}

UIPanelCtrl::PanelList* UIPanelCtrl::ListOf(const MUI::MUIBase& panel) {
  const auto* sorted = dynamic_cast<const IUiSortedPanel*>(&panel);
  return sorted ? ListAt(sorted->layerNum()) : nullptr;
}

int UIPanelCtrl::IndexIn(const PanelList& list, const Ref<MUI::MUIBase>& panel) {
  const auto found = std::find(list.begin(), list.end(), Weak<MUI::MUIBase>(panel));
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

std::vector<Ref<MUI::MUIBase>> UIPanelCtrl::LayerPanels(int layer) const {
  std::vector<Ref<MUI::MUIBase>> panels;
  if (layer < 0 || layer >= static_cast<int>(m_layerPanels.size())) return panels;
  for (const Weak<MUI::MUIBase>& entry : m_layerPanels[static_cast<size_t>(layer)])
    if (Ref<MUI::MUIBase> panel = entry.Lock()) panels.push_back(std::move(panel));
  return panels;
}

void UIPanelCtrl::ReCalcPanelZ(int layerNum, int startIndex) {
  if (PanelList* list = ListAt(layerNum)) Renumber(*list, startIndex);
}

void UIPanelCtrl::Renumber(PanelList& list, int startIndex) {
  startIndex = std::max(startIndex, 0);
  if (startIndex >= static_cast<int>(list.size())) return;
  // Panels that are gone keep their place in the list but take no orders.
  int order = 0;
  for (int i = startIndex - 1; i >= 0; --i) {
    if (IUiSortedPanel* before = AsPanel(list[static_cast<size_t>(i)].Lock())) {
      order = before->localSortOrderMax() + panelSpan;
      break;
    }
  }
  for (size_t i = static_cast<size_t>(startIndex); i < list.size(); ++i) {
    IUiSortedPanel* const panel = AsPanel(list[i].Lock());
    if (!panel) continue;
    panel->set_localSortOrder(order);
    order = panel->localSortOrderMax() + panelSpan;
  }
}

void UIPanelCtrl::AddPanel(const Ref<MUI::MUIBase>& panel) {
  PanelList* const list = panel ? ListOf(*panel) : nullptr;
  if (!list || IndexIn(*list, panel) >= 0) return;
  list->emplace_back(panel);
  Renumber(*list, static_cast<int>(list->size()) - 1);
}

void UIPanelCtrl::RemovePanel(const Ref<MUI::MUIBase>& panel) {
  PanelList* const list = panel ? ListOf(*panel) : nullptr;
  const int index = list ? IndexIn(*list, panel) : -1;
  if (index < 0) return;
  list->erase(list->begin() + index);
  Renumber(*list, index);
}

void UIPanelCtrl::SetPanelTop(const Ref<MUI::MUIBase>& panel) {
  if (!panel) return;
  panel->SetAsLastSibling();
  MoveInList(
      panel, [](const PanelList& list, int) { return static_cast<int>(list.size()); },
      [](int from, int) { return from; });
}

void UIPanelCtrl::SetPanelBottom(const Ref<MUI::MUIBase>& panel) {
  if (!panel) return;
  panel->SetAsFirstSibling();
  MoveInList(
      panel, [](const PanelList&, int) { return 0; }, [](int, int) { return 0; });
}

void UIPanelCtrl::SetPanelNextAboveOther(const Ref<MUI::MUIBase>& panel, const Ref<MUI::MUIBase>& other) {
  if (!SameLayer(panel, other)) return;
  panel->SetAboveUI(other);
  const int o = IndexIn(*ListOf(*panel), other);
  if (o < 0) return;
  // Taking the panel out moves the other one down when the panel was below it.
  MoveInList(
      panel, [o](const PanelList&, int from) { return from > o ? o + 1 : o; }, [o](int, int) { return o; });
}

void UIPanelCtrl::SetPanelNextBelowOther(const Ref<MUI::MUIBase>& panel, const Ref<MUI::MUIBase>& other) {
  if (!SameLayer(panel, other)) return;
  panel->SetBelowUI(other);
  const int o = IndexIn(*ListOf(*panel), other);
  if (o < 0) return;
  MoveInList(
      panel, [o](const PanelList&, int from) { return from <= o ? o - 1 : o; },
      [o](int, int to) { return std::min(to, o); });
}

bool UIPanelCtrl::SameLayer(const Ref<MUI::MUIBase>& panel, const Ref<MUI::MUIBase>& other) {
  // A panel placed against itself would land at the wrong end of the list.
  if (!panel || !other || panel == other || !AsPanel(panel) || !AsPanel(other)) return false;
  return AsPanel(panel)->layerNum() == AsPanel(other)->layerNum() && ListOf(*panel);
}

void UIPanelCtrl::MoveInList(const Ref<MUI::MUIBase>& panel,
                             const std::function<int(const PanelList&, int)>& destination,
                             const std::function<int(int, int)>& renumberFrom) {
  PanelList* const list = ListOf(*panel);
  const int from = list ? IndexIn(*list, panel) : -1;
  if (from < 0) return;
  list->erase(list->begin() + from);
  const int to = destination(*list, from);
  list->insert(list->begin() + to, panel);
  Renumber(*list, renumberFrom(from, to));
}

// The steps that scripts may replace, out of line so that a patch reaches them.

void UIPanelCtrl::Init() {}

}  // namespace UI::UICtrl
