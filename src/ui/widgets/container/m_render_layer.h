#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "ui/widgets/container/m_con.h"

namespace UI::MUI {

/// A node of the render-order tree. Each render layer registers with the nearest render layer above it and computes
/// its sort order from its own local order and those above; it passes a change of order or of layer visibility down
/// to the layers registered with it, depth-first in registration order. The canvases, panels, layers and particle
/// containers apply the computed order to what they draw.
///
/// Order: a panel (or panel tab) adds its local order to its parent render layer's sort order. Any other layer adds
/// to its local order the sort order of its parent panel, if any, and the local orders of the render layers between
/// it and that panel (all of those above it when there is no panel). Only a changed local order and a registration
/// recompute; moving a layer under another parent does not by itself.
///
/// Visibility: a layer is shown by layer only while its own flag is set and its parent render layer is shown.
/// Hiding a layer hides its registered subtree without touching their own flags.
///
/// Quick find: a template carries the list of descendants that asked to be found quickly; a deep `FindChild` looks
/// there first.
class MRenderLayer : public MCon {
 public:
  MRenderLayer() : MCon(UiTypeEnmu::con) {}

  /// Adds the widget to the quick-find list unless it is there or its node has no name.
  void RegisterQuickFind(MUIBase& child) override;
  /// Builds the name map from the quick-find list; of two widgets with one name the first stays.
  virtual void CheckQuickFindChildren();
  /// The local z becomes the negated local order.
  virtual void RefreshLocalPosZ();
  virtual void OnParentRenderVisibleChange();
  virtual void RefreshChildrenLayerVisible();

  PROPERTY virtual int sortOrder() const { return m_sortOrder; }
  /// Registers a child layer once and brings its order and visibility up to date.
  virtual void RegisterRenderLayer(const Ref<MRenderLayer>& rl);
  virtual void UnRegisterRenderLayer(const Ref<MRenderLayer>& rl);
  /// Recomputes the order, then the visibility, of this layer and its registered subtree.
  virtual void AfterRegister();
  virtual void OnParentSortOrderChange();
  PROPERTY virtual int localSortOrder() const { return m_localSortOrder; }
  virtual void set_localSortOrder(int value);
  /// Computes the order, applies it here, then passes it down.
  virtual void RefreshRendererOrder();
  virtual void CalcSortOrder();
  /// What the subclasses draw takes the order (or the sorting layer) here; nothing in the base.
  virtual void RefreshSelfRendererOrder();
  virtual void RefreshSelfRendererLayer(int layerid);
  virtual void RefreshChildrenRendererOrder();

  bool CalcFinalLayerVisible() override;
  void TryRegisterToParent() override;
  /// Drops the quick-find list, so that the widgets of the template fill it anew.
  void OnEditorExport() override;
  /// A deep search asks the quick-find map, then the registered layers, then the node tree.
  Ref<MUIBase> FindChild(const std::string& childName, bool bSearchChild) override;
  /// Leaves the parent render layer; the layer's own children stay registered.
  void Release() override;

  /// The layers registered with this one, in order; gone ones read as none.
  NATIVE const std::vector<Weak<MRenderLayer>>& renderChildren() const { return m_renderChildren; }

 protected:
  using MCon::MCon;

  void RunCreationHook() override;
  /// Passes the change down to the registered layers.
  void OnFinalLayerVisibleChange() override;
  bool IsRenderLayer() const override { return true; }
  /// Panels and panel tabs answer true: they take their order from the parent render layer alone.
  virtual bool OrdersFromParentRender() const { return false; }
  void DropReferences() override;

 private:
  Ref<MRenderLayer> ParentLayer() { return Cast<MRenderLayer>(parentRender()); }
  /// Runs `step` on each registered layer in order, by index, skipping gone ones.
  void ForEachRenderChild(void (MRenderLayer::*step)());

  STORED std::vector<Weak<MUIBase>> m_qFindChildrenList;
  std::unordered_map<std::string, Weak<MUIBase>> m_qFindChildrenDic;
  STORED int m_localSortOrder = 0;
  STORED int m_sortOrder = 0;
  std::vector<Weak<MRenderLayer>> m_renderChildren;
};

}  // namespace UI::MUI
