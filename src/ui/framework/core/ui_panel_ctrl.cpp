/*
 * Holds one list of panels per UI layer, bottom first, and derives each panel's sort order from
 * its place in that list. The reordering methods move the panel's node among its siblings first
 * and then go through `MoveInList`, which reinserts the panel and renumbers the list through
 * `Renumber` and `ReCalcPanelZ`. Adding and removing touch the list and the orders but not the
 * node. The layer count has to be set and `InitLayerPanels` run before a panel is added, since
 * without a list for its layer the panel is ignored.
 */
#include "ui/framework/core/ui_panel_ctrl.h"

#include <algorithm>
#include <functional>

#include "ui/widgets/core/m_ui_base.h"

namespace UI::UICtrl {

namespace {

IUiSortedPanel* AsPanel(const Ref<MUI::MUIBase>& widget) { return dynamic_cast<IUiSortedPanel*>(widget.get()); }

}  // namespace

UIPanelCtrl::UIPanelCtrl() : m_layers(New<List<Ref<PanelList>>>()) {}

UIPanelCtrl::~UIPanelCtrl() = default;

void UIPanelCtrl::InitLayerPanels() {
  m_layers->Clear();
  for (int i = 0; i < layerMaxNum(); ++i) m_layers->Add(New<PanelList>());
}

UIPanelCtrl::PanelList* UIPanelCtrl::ListAt(int layer) {
  // Both limits count: `layerMaxNum` can change after the lists were made, and with its initial -1
  // no layer is valid.
  if (layer < 0 || layer >= layerMaxNum() || layer >= m_layers->Count()) return nullptr;
  return (*m_layers)[layer].get();
}

UIPanelCtrl::PanelList* UIPanelCtrl::ListOf(const MUI::MUIBase& panel) {
  const auto* sorted = dynamic_cast<const IUiSortedPanel*>(&panel);
  return sorted ? ListAt(sorted->layerNum()) : nullptr;
}

int UIPanelCtrl::IndexIn(const PanelList& list, const Ref<MUI::MUIBase>& panel) { return list.IndexOf(panel); }

std::vector<Ref<MUI::MUIBase>> UIPanelCtrl::LayerPanels(int layer) const {
  std::vector<Ref<MUI::MUIBase>> panels;
  if (layer < 0 || layer >= m_layers->Count() || !(*m_layers)[layer]) return panels;
  for (const Ref<MUI::MUIBase>& panel : *(*m_layers)[layer])
    if (panel) panels.push_back(panel);
  return panels;
}

void UIPanelCtrl::ReCalcPanelZ(int /*layerNum*/, const Ref<PanelList>& list, int startIndex) {
  startIndex = std::max(startIndex, 0);
  if (!list || startIndex >= list->Count()) return;
  // Panels that are gone keep their place in the list but take no orders.
  int order = 0;
  // Looks back past entries that are gone to the nearest live panel. If that one ends at order 7
  // and `panelSpan` is 1, numbering resumes at 8; with no live panel before, it starts at 0.
  for (int i = startIndex - 1; i >= 0; --i) {
    if (IUiSortedPanel* before = AsPanel((*list)[i])) {
      order = before->localSortOrderMax() + panelSpan;
      break;
    }
  }
  // By index, since a panel's new order may run a script.
  for (int i = startIndex; i < list->Count(); ++i) {
    IUiSortedPanel* const panel = AsPanel((*list)[i]);
    if (!panel) continue;
    panel->set_localSortOrder(order);
    // Read only after the new order is set, because the maximum includes it: a panel placed at 8
    // whose inner canvases reach 10 sends the next panel to 11.
    order = panel->localSortOrderMax() + panelSpan;
  }
}

void UIPanelCtrl::Renumber(const MUI::MUIBase& panel, int startIndex) {
  // The cast to a reference throws for a widget that is no panel, and the layer is not checked
  // here, so callers must have got a list from `ListOf` first.
  const int layer = dynamic_cast<const IUiSortedPanel&>(panel).layerNum();
  ReCalcPanelZ(layer, (*m_layers)[layer], startIndex);
}

void UIPanelCtrl::AddPanel(const Ref<MUI::MUIBase>& panel) {
  PanelList* const list = panel ? ListOf(*panel) : nullptr;
  if (!list || IndexIn(*list, panel) >= 0) return;
  list->Add(panel);
  Renumber(*panel, list->Count() - 1);
}

// The list is looked up by the panel's present layer number, so a panel must be removed before
// that number changes. The removed panel keeps its last order.
void UIPanelCtrl::RemovePanel(const Ref<MUI::MUIBase>& panel) {
  PanelList* const list = panel ? ListOf(*panel) : nullptr;
  const int index = list ? IndexIn(*list, panel) : -1;
  if (index < 0) return;
  list->RemoveAt(index);
  // The panels above have moved down into `index`. When the topmost panel went, `index` equals the
  // count and nothing is renumbered.
  Renumber(*panel, index);
}

void UIPanelCtrl::SetPanelTop(const Ref<MUI::MUIBase>& panel) {
  if (!panel) return;
  panel->SetAsLastSibling();
  // The count is taken with the panel already out, so it is the end of the list. Moving A up in
  // [A, B, C] gives [B, C, A], and numbering restarts at A's old index 0.
  MoveInList(
      panel, [](const PanelList& list, int) { return list.Count(); }, [](int from, int) { return from; });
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
  // Measured while the panel is still in the list. In [A, B, C, D], D above B has `o` 1 and `from`
  // 3 and goes in at 2, giving [A, B, D, C]; A above C has `o` 2 and `from` 0 and also goes in at
  // 2, giving [B, C, A, D].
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
  // The `ListOf` test also rejects a layer that has no list, which lets the callers dereference
  // `ListOf(*panel)` without a check of their own.
  return AsPanel(panel)->layerNum() == AsPanel(other)->layerNum() && ListOf(*panel);
}

void UIPanelCtrl::MoveInList(const Ref<MUI::MUIBase>& panel,
                             const std::function<int(const PanelList&, int)>& destination,
                             const std::function<int(int, int)>& renumberFrom) {
  PanelList* const list = ListOf(*panel);
  const int from = list ? IndexIn(*list, panel) : -1;
  if (from < 0) return;
  list->RemoveAt(from);
  // Asked only after the removal, so the index refers to the shortened list that `Insert` works
  // on.
  const int to = destination(*list, from);
  list->Insert(to, panel);
  Renumber(*panel, renumberFrom(from, to));
}

// The steps that scripts may replace, out of line so that a patch reaches them.

void UIPanelCtrl::Init() {}

}  // namespace UI::UICtrl
