#pragma once

#include <string>

#include "base/list.h"
#include "ui/framework/core/ui_panel_ctrl.h"

namespace Engine {
class Node;
}
namespace UI::MUI {
class MLayer;
class MPanel;
}  // namespace UI::MUI

/// The game's panel controller: besides ordering the panels of each layer, it keeps the layer widgets themselves, one
/// per layer index, makes new layers and clones panel templates into a layer, under a widget or into the overhead
/// canvas. Cloned panels are not yet ordered: scripts add them with `AddPanel`.
class UIGPanelCtrl : public UI::UICtrl::UIPanelCtrl {
 public:
  UIGPanelCtrl() = default;

  /// Makes `layerMaxNum` empty layer slots and panel lists. `layerMaxNum` must be set first: before, it throws
  /// `InvalidOperation`. A later change of `layerMaxNum` leaves the slots as they are.
  void Init() override;
  /// A layer that fills its parent's rectangle, at that local order. It is not stored; `SetLayerTf` does that.
  virtual Ref<UI::MUI::MLayer> CreateUILayer(const std::string& name, const Ref<UI::MUI::MUIBase>& parent,
                                             int sortOrder);
  /// Ignores an index without a slot, and a missing layer.
  virtual void SetLayerTf(int index, const Ref<UI::MUI::MLayer>& layer);
  /// The layer's node; none for an index without a slot or an empty slot.
  virtual Ref<Engine::Node> GetLayerTf(int index);
  virtual Ref<Engine::Node> GetInfoLayerTf();
  /// A copy of the template in the layer, keeping the template's rectangle, with its panel's `layerNum` set to the
  /// layer. None when the copy has no panel on its root; the copy then stays.
  virtual Ref<UI::MUI::MPanel> TryLoadPanel(const Ref<Engine::Node>& prefab, int layerIndex);
  /// A copy of the template, or of its part of that name, under the widget (under nothing without one).
  virtual Ref<UI::MUI::MUIBase> TryLoadPanel(const Ref<Engine::Node>& prefab, const Ref<UI::MUI::MUIBase>& parent,
                                             const std::string& childName);
  /// A copy in the overhead canvas, whose layer is left alone.
  Ref<UI::MUI::MPanel> TryLoadFloatOrHeadInfoPanel(const Ref<Engine::Node>& prefab);

  /// The layer slots, from `Init` on.
  PROPERTY Ref<List<Ref<UI::MUI::MLayer>>> uiLayers() const { return m_uiLayers; }

  /// The layer of the drag copies.
  int infoLayerIndex = 3;

 private:
  Ref<Engine::Node> Clone(const Ref<Engine::Node>& prefab, const Ref<Engine::Node>& parent,
                          const std::string& childName);

  Ref<List<Ref<UI::MUI::MLayer>>> m_uiLayers;
};
