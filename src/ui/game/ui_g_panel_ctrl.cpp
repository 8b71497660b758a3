/*
 * Keeps one slot per layer index and clones panel templates below the nodes of those layers.
 * `Init` makes the slots empty, `CreateUILayer` builds a layer, and `SetLayerTf` puts it in its
 * slot; from then on the loading methods can find it by index. The loaders share `Clone` and
 * differ in the parent they choose and the component they return.
 */
#include "ui/game/ui_g_panel_ctrl.h"

#include "engine/controls/layout/rect_transform.h"
#include "engine/scene/node.h"
#include "ui/framework/core/ui_util.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/widgets/container/m_panel.h"

using Engine::Node;
using UI::MUI::MLayer;
using UI::MUI::MPanel;
using UI::MUI::MUIBase;

namespace {

Ref<Node> NodeOf(const Ref<MUIBase>& widget) { return widget ? Ref<Node>(&widget->node()) : nullptr; }

}  // namespace

void UIGPanelCtrl::Init() {
  // A negative count means that it was not set; 0 passes and gives no slots.
  if (layerMaxNum() < 0) throw InvalidOperation("UIGPanelCtrl.Init: set layerMaxNum to the number of layers first");
  m_uiLayers = New<List<Ref<MLayer>>>();
  // Filled with empty entries, because `SetLayerTf` assigns by index and never lengthens the list.
  for (int i = 0; i < layerMaxNum(); ++i) m_uiLayers->Add(nullptr);
  UIPanelCtrl::Init();
  InitLayerPanels();
}

Ref<MLayer> UIGPanelCtrl::CreateUILayer(const std::string& name, const Ref<MUIBase>& parent, int sortOrder) {
  const Ref<Node> node = parent ? New<Node>(name, parent->node()) : New<Node>(name);
  Engine::RectTransform& rect = Engine::RectTransform::Of(*node);
  node->set_localPosition({0.f, 0.f, 0.f});
  node->set_localScale({1.f, 1.f, 1.f});
  node->set_localRotation(Engine::Quaternion::identity);
  // Anchors at the parent's opposite corners with no extra size make the layer as large as its
  // parent: 1920 by 1080 under a parent of that size, and it follows when the parent is resized.
  rect.set_anchorMin({0.f, 0.f});
  rect.set_anchorMax({1.f, 1.f});
  rect.set_sizeDelta({0.f, 0.f});
  const Ref<MLayer> layer = node->AddComponent<MLayer>();
  layer->set_localSortOrder(sortOrder);
  return layer;
}

void UIGPanelCtrl::SetLayerTf(int index, const Ref<MLayer>& layer) {
  // A missing layer is ignored, so this cannot empty a slot. Before `Init` there is no list and
  // the call does nothing.
  if (m_uiLayers && layer && index >= 0 && index < m_uiLayers->Count()) (*m_uiLayers)[index] = layer;
}

Ref<Node> UIGPanelCtrl::GetLayerTf(int index) {
  // With four slots, indices 0 to 3 pass, while -1 and 4 give none.
  if (!m_uiLayers || index < 0 || index >= m_uiLayers->Count()) return nullptr;
  return NodeOf((*m_uiLayers)[index]);
}

Ref<Node> UIGPanelCtrl::GetInfoLayerTf() { return GetLayerTf(infoLayerIndex); }

Ref<Node> UIGPanelCtrl::Clone(const Ref<Node>& prefab, const Ref<Node>& parent, const std::string& childName) {
  return prefab && GIU::uiUtil ? GIU::uiUtil->CLone(prefab, parent, childName) : nullptr;
}

Ref<MPanel> UIGPanelCtrl::TryLoadPanel(const Ref<Node>& prefab, int layerIndex) {
  const Ref<Node> clone = Clone(prefab, GetLayerTf(layerIndex), "");
  const Ref<MPanel> panel = clone ? clone->GetComponent<MPanel>() : nullptr;
  // Tells the panel which layer it was loaded into; the other two loaders leave this number alone.
  if (panel) panel->set_layerNum(layerIndex);
  return panel;
}

Ref<MUIBase> UIGPanelCtrl::TryLoadPanel(const Ref<Node>& prefab, const Ref<MUIBase>& parent,
                                        const std::string& childName) {
  const Ref<Node> clone = Clone(prefab, NodeOf(parent), childName);
  // Null if the copy's root carries no widget, although the copy itself has been made.
  return clone ? clone->GetComponent<MUIBase>() : nullptr;
}

Ref<MPanel> UIGPanelCtrl::TryLoadFloatOrHeadInfoPanel(const Ref<Node>& prefab) {
  const Ref<Node> clone = Clone(prefab, GIU::screenMgr ? NodeOf(GIU::screenMgr->uiSceneRoot) : nullptr, "");
  return clone ? clone->GetComponent<MPanel>() : nullptr;
}
