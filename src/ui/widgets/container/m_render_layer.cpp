/*
 * Links render layers into a tree and passes sort order and visibility down it, and finds widgets
 * by name. A layer registers with its parent layer, or starts by itself when it has none, and then
 * works out its order and final visibility. A later change is applied to the layer first and then
 * handed to its registered children, which do the same. Child links are weak, so each loop skips
 * layers that are gone.
 */
#include "ui/widgets/container/m_render_layer.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace UI::MUI {

// ----- Quick find

void MRenderLayer::RegisterQuickFind(MUIBase& child) {
  // The index is keyed by node name, so a nameless widget could not be looked up.
  if (child.node().name().empty()) return;
  const bool known = std::ranges::any_of(m_qFindChildrenList,
                                         [&child](const Weak<MUIBase>& entry) { return entry.Lock().get() == &child; });
  if (!known) m_qFindChildrenList.emplace_back(Ref<MUIBase>(&child));
}

void MRenderLayer::CheckQuickFindChildren() {
  if (m_qFindChildrenList.empty()) return;
  m_qFindChildrenDic.clear();
  for (const Weak<MUIBase>& entry : m_qFindChildrenList) {
    // `try_emplace` keeps the first of several children with the same name, in the order they
    // registered.
    if (const Ref<MUIBase> child = entry.Lock()) m_qFindChildrenDic.try_emplace(child->node().name(), child);
  }
}

Ref<MUIBase> MRenderLayer::FindChild(const std::string& childName, bool bSearchChild) {
  if (!bSearchChild) return MUIBase::FindChild(childName, false);
  if (const auto found = m_qFindChildrenDic.find(childName); found != m_qFindChildrenDic.end()) {
    // An indexed widget may be gone by now; the search then goes on through the child layers,
    // depth first, and last through the base class.
    if (Ref<MUIBase> child = found->second.Lock()) return child;
  }
  for (size_t i = 0; i < m_renderChildren.size(); ++i) {
    const Ref<MRenderLayer> child = m_renderChildren[i].Lock();
    if (!child) continue;
    if (child->node().name() == childName) return child;
    if (Ref<MUIBase> below = child->FindChild(childName, true)) return below;
  }
  return MUIBase::FindChild(childName, true);
}

void MRenderLayer::OnEditorExport() {
  m_qFindChildrenList.clear();
  MCon::OnEditorExport();
}

// ----- Registration

void MRenderLayer::TryRegisterToParent() {
  if (const Ref<MRenderLayer> parent = ParentLayer()) {
    parent->RegisterRenderLayer(this);
  } else {
    // With no parent layer to call it, the layer does its first order and visibility pass itself.
    AfterRegister();
  }
}

void MRenderLayer::RegisterRenderLayer(const Ref<MRenderLayer>& rl) {
  if (!rl) return;
  const bool known =
      std::ranges::any_of(m_renderChildren, [&rl](const Weak<MRenderLayer>& entry) { return entry.Lock() == rl; });
  if (known) return;
  m_renderChildren.emplace_back(rl);
  // Changes made above before this point did not reach the new child, so it catches up now. A
  // repeated registration returns earlier and skips this.
  rl->AfterRegister();
}

void MRenderLayer::UnRegisterRenderLayer(const Ref<MRenderLayer>& rl) {
  if (!rl) return;
  std::erase_if(m_renderChildren, [&rl](const Weak<MRenderLayer>& entry) { return entry.Lock() == rl; });
}

void MRenderLayer::AfterRegister() {
  OnParentSortOrderChange();
  OnParentRenderVisibleChange();
}

void MRenderLayer::Release() {
  // Leaves the parent's list first, so that order and visibility passes from above no longer reach
  // a layer in teardown.
  if (const Ref<MRenderLayer> parent = ParentLayer()) parent->UnRegisterRenderLayer(this);
  MCon::Release();
}

void MRenderLayer::ForEachRenderChild(void (MRenderLayer::*step)()) {
  // By index, holding each child: a child's step may register or release layers.
  for (size_t i = 0; i < m_renderChildren.size(); ++i) {
    if (const Ref<MRenderLayer> child = m_renderChildren[i].Lock()) ((*child).*step)();
  }
}

// ----- Order

void MRenderLayer::set_localSortOrder(int value) {
  if (value == m_localSortOrder) return;
  m_localSortOrder = value;
  RefreshRendererOrder();
}

void MRenderLayer::RefreshRendererOrder() {
  // The own order must be ready before the children run, because a child may add its parent's
  // `sortOrder` to its own.
  CalcSortOrder();
  RefreshSelfRendererOrder();
  RefreshChildrenRendererOrder();
}

void MRenderLayer::CalcSortOrder() {
  int order = localSortOrder();
  if (OrdersFromParentRender()) {
    // The parent's computed order already includes everything above it, so one step up is enough.
    if (const Ref<MRenderLayer> parent = ParentLayer()) order += parent->sortOrder();
    m_sortOrder = order;
    return;
  }
  const Ref<MUIBase> panel = mParentPanel();
  if (const Ref<MRenderLayer> panelLayer = Cast<MRenderLayer>(panel)) order += panelLayer->sortOrder();
  // Adds the local orders of the layers between this one and its panel. With a local order of 3,
  // inside a layer of 5, in a panel computed at 100, the result is 108. The walk stops at the
  // panel, whose full order is already counted; with no panel it runs to the topmost layer.
  for (Ref<MRenderLayer> at = ParentLayer(); at && at != panel; at = at->ParentLayer()) order += at->localSortOrder();
  m_sortOrder = order;
}

void MRenderLayer::RefreshSelfRendererOrder() {}

void MRenderLayer::RefreshSelfRendererLayer(int /*layerid*/) {}

void MRenderLayer::RefreshChildrenRendererOrder() { ForEachRenderChild(&MRenderLayer::OnParentSortOrderChange); }

void MRenderLayer::OnParentSortOrderChange() { RefreshRendererOrder(); }

// A higher order gives a lower z: local order 3 puts the layer at -3.
void MRenderLayer::RefreshLocalPosZ() { set_localPositionZ(static_cast<float>(-localSortOrder())); }

// ----- Layer visibility

bool MRenderLayer::CalcFinalLayerVisible() {
  if (!layerVisible()) return false;
  // The layer's own flag is left as it is under a hidden parent, so the layer counts as visible
  // again once the parent does.
  const Ref<MUIBase> parent = parentRender();
  return !parent || parent->GetFinalLayerVisible();
}

void MRenderLayer::OnFinalLayerVisibleChange() {
  MCon::OnFinalLayerVisibleChange();
  RefreshChildrenLayerVisible();
}

void MRenderLayer::OnParentRenderVisibleChange() { RefreshFinalLayerVisible(); }

void MRenderLayer::RefreshChildrenLayerVisible() { ForEachRenderChild(&MRenderLayer::OnParentRenderVisibleChange); }

// ----- Creation and clean-up

void MRenderLayer::RunCreationHook() {
  MCon::RunCreationHook();
  // Builds the name index from the children registered so far. One that registers later is not in
  // it and is found by the slower search in `FindChild`.
  CheckQuickFindChildren();
}

void MRenderLayer::DropReferences() {
  m_qFindChildrenDic.clear();
  m_renderChildren.clear();
  MCon::DropReferences();
}

}  // namespace UI::MUI
