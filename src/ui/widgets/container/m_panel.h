#pragma once

#include <optional>
#include <string>

#include "ui/framework/core/ui_panel_ctrl.h"
#include "ui/widgets/container/m_canvas_con.h"

namespace UI::UiEvent {
class DragEvtComp;
}

namespace UI::MUI {

/// A window. It belongs to one UI layer (`layerNum`, -1 for none), reserves a band of `thk` sort orders above its
/// own for the layers inside it, and can be dragged by a strip `dragHeight` high along its top edge. Widgets inside
/// it find it as their parent panel. The panel controller stacks the panels of a layer by their bands.
class MPanel : public MRenderCon, public UICtrl::IUiSortedPanel {
 public:
  static inline const std::string PanelUiCfgTag = "panelCfgs";

  MPanel() : MRenderCon(UiTypeEnmu::panel, PanelUiCfgTag) { SetCanBeQuickFound(true); }

  PROPERTY int layerNum() const override { return m_layerNum; }
  virtual void set_layerNum(int value) { m_layerNum = value; }
  PROPERTY virtual int thk() const { return m_thk; }
  virtual void set_thk(int value) { m_thk = value; }
  /// The top of the band: the local order plus the thickness; and the same of the computed order.
  PROPERTY int localSortOrderMax() const override { return localSortOrder() + m_thk; }
  PROPERTY int localSortOrder() const override;
  void set_localSortOrder(int value) override;
  PROPERTY virtual int sortOrderMax() const { return sortOrder() + m_thk; }
  PROPERTY virtual bool canDrag() const { return m_dragHeight > 0; }
  PROPERTY virtual int dragHeight() const { return m_dragHeight; }
  virtual void set_dragHeight(int value);
  /// Switches the drag component on (adding it when needed) or off, as `canDrag` says.
  virtual void RefreshDragComp();
  /// Stored for the scripts; nothing here reads it.
  PROPERTY virtual bool autoBringTop() const { return m_autoBringTop; }
  virtual void set_autoBringTop(bool value) { m_autoBringTop = value; }
  PROPERTY virtual std::optional<std::string> autoBringTopStr() const { return ConvertBoolToStr(autoBringTop()); }
  virtual void set_autoBringTopStr(const std::optional<std::string>& value) {
    set_autoBringTop(ConvertStrToBool(value));
  }
  /// The drag component, made on first need unless one is given.
  PROPERTY Ref<UiEvent::DragEvtComp> paenlDragComp() const { return m_paenlDragComp.Lock(); }
  void set_paenlDragComp(const Ref<UiEvent::DragEvtComp>& value) { m_paenlDragComp = value; }

  Ref<MUIBase> mParentPanel() override;
  /// A panel is never listed for quick find.
  void TryRegisterQuickFind() override;
  /// Leaves the cached links out of the template as well.
  void OnEditorExport() override;
  void Release() override;

 protected:
  void OnAwake() override;
  bool OrdersFromParentRender() const override { return true; }

 private:
  STORED int m_layerNum = -1;
  STORED int m_thk = 0;
  STORED int m_dragHeight = 0;
  STORED bool m_autoBringTop = false;
  STORED Weak<UiEvent::DragEvtComp> m_paenlDragComp;
};

/// A canvas container inside a panel; its order follows its parent render layer.
class MPanelTab : public MCanvasCon {
 public:
  MPanelTab() : MCanvasCon(UiTypeEnmu::paneltab) { SetCanBeQuickFound(true); }

  void OnEditorExport() override;

 protected:
  bool OrdersFromParentRender() const override { return true; }
};

/// A top-level UI layer holding panels. It is inside no panel and keeps no quick-find list.
class MLayer : public MRenderLayer {
 public:
  MLayer() : MRenderLayer(UiTypeEnmu::mlayer) {}

  Ref<MUIBase> mParentPanel() override;
  void RegisterQuickFind(MUIBase& child) override;
};

}  // namespace UI::MUI
