#pragma once

#include <functional>
#include <vector>

#include "base/list.h"
#include "base/ref.h"
#include "base/type.h"

namespace UI::MUI {
class MUIBase;
}  // namespace UI::MUI

namespace UI::UICtrl {

/// What the panel controller needs of a panel: the panel widgets implement it.
class NATIVE IUiSortedPanel {
 public:
  /// Its UI layer; negative for none.
  virtual int layerNum() const = 0;
  /// Its sort order within its layer; setting a new one redraws its render order.
  virtual int localSortOrder() const = 0;
  virtual void set_localSortOrder(int value) = 0;
  /// Its sort order plus the orders that its inner canvases take.
  virtual int localSortOrderMax() const = 0;

 protected:
  ~IUiSortedPanel() = default;
};

/// Keeps the panels of each UI layer bottom first and gives them consecutive sort orders, with `panelSpan` between
/// one panel's last order and the next panel's first. Moving a panel also moves its node among its siblings, so that
/// drawing and pointer hits follow the same order. Widgets that are not panels, panels of no valid layer and panels
/// missing from their layer's list are ignored without a word. The game sets `layerMaxNum` and calls
/// `InitLayerPanels`.
class UIPanelCtrl : public Object {
 public:
  UIPanelCtrl();
  virtual ~UIPanelCtrl();

  /// Nothing here; the game's subclass sets the layer count and makes the lists.
  virtual void Init();
  PROPERTY virtual int layerMaxNum() const { return m_layerMaxNum; }
  virtual void set_layerMaxNum(int value) { m_layerMaxNum = value; }
  /// Makes `layerMaxNum` empty lists.
  virtual void InitLayerPanels();

  /// Renumbers the panels of `list` from `startIndex` on, following the panel before it. Every move renumbers its
  /// layer's list through here; the layer number only comes along for a script that replaces this step.
  virtual void ReCalcPanelZ(int layerNum, const Ref<List<Ref<MUI::MUIBase>>>& list, int startIndex);
  /// On top of its layer.
  virtual void AddPanel(const Ref<MUI::MUIBase>& panel);
  virtual void RemovePanel(const Ref<MUI::MUIBase>& panel);
  /// The node always goes last (first) among its siblings; the list follows when the panel is in it.
  virtual void SetPanelTop(const Ref<MUI::MUIBase>& panel);
  virtual void SetPanelBottom(const Ref<MUI::MUIBase>& panel);
  /// Just above (below) `other` of the same layer. A panel placed against itself stays where it is.
  virtual void SetPanelNextAboveOther(const Ref<MUI::MUIBase>& panel, const Ref<MUI::MUIBase>& other);
  virtual void SetPanelNextBelowOther(const Ref<MUI::MUIBase>& panel, const Ref<MUI::MUIBase>& other);

  /// The list of each layer, bottom first: the controller's own lists, which scripts read and renumber. A panel that
  /// was destroyed without being removed keeps its place and takes no orders.
  PROPERTY Ref<List<Ref<List<Ref<MUI::MUIBase>>>>> m_layerPanels() const { return m_layers; }
  /// The live panels of a layer, bottom first; none for a layer that is not valid.
  NATIVE std::vector<Ref<MUI::MUIBase>> LayerPanels(int layer) const;

  int panelSpan = 1;

 private:
  using PanelList = List<Ref<MUI::MUIBase>>;

  /// The list of the panel's layer, or none.
  PanelList* ListOf(const MUI::MUIBase& panel);
  PanelList* ListAt(int layer);
  static int IndexIn(const PanelList& list, const Ref<MUI::MUIBase>& panel);
  /// Two distinct panels of one valid layer.
  bool SameLayer(const Ref<MUI::MUIBase>& panel, const Ref<MUI::MUIBase>& other);
  /// Takes the panel out of its list, puts it back where `destination` says (given the list without it and its old
  /// index) and renumbers from where `renumberFrom` says (given the old and new index). Nothing for a panel that is
  /// not in its list.
  void MoveInList(const Ref<MUI::MUIBase>& panel, const std::function<int(const PanelList&, int)>& destination,
                  const std::function<int(int, int)>& renumberFrom);
  /// `ReCalcPanelZ` of the panel's own layer.
  void Renumber(const MUI::MUIBase& panel, int startIndex);

  Ref<List<Ref<PanelList>>> m_layers;
  int m_layerMaxNum = -1;
};

}  // namespace UI::UICtrl
