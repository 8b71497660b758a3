#pragma once

#include <unordered_map>

#include "base/any.h"
#include "base/delegate.h"
#include "core/core_singleton.h"
#include "ui/framework/event/ui_evt_data.h"

namespace UI::MUI {
class MPanel;
class MUIBase;
class MUIInterActiveBase;
}  // namespace UI::MUI

/// Drag and drop for scripts. A registered widget lets pointer hits through while it is dragged, draws its drag copy
/// in the layer `dragLayerIndex` above the panels and, on release, finds the widget under the pointer: that widget
/// hears `ReceiveDragFrom` (bubbling), then the dragged widget's end callback runs, then its drop handler gets the
/// item's value, the panel that holds the receiver and the receiver (both none over empty space).
///
/// The manager keeps no widget alive: a released widget's entry is forgotten when it is next met.
class UIDragMgr : public CoreSingleton<UIDragMgr> {
 public:
  /// Called on a drop with the item's value, the target panel and the target widget.
  using DragItem2PanelHandler =
      Delegate<void(const Any& item, const Ref<UI::MUI::MPanel>& toPanel, const Ref<UI::MUI::MUIBase>& toUI)>;

  /// The callbacks of one registered widget.
  class DragFuncClass final : public Object {
   public:
    /// Forgets all three.
    void Dispose();

    UI::UiEvent::UiEvtCallBack beginFunc;
    UI::UiEvent::UiEvtCallBack endFunc;
    DragItem2PanelHandler toPanelHandler;
  };

  /// Replaces the widget's begin callback and the value handed to it; the drag copy goes to the drag layer.
  virtual void AddBeginDragListener(const Ref<UI::MUI::MUIInterActiveBase>& ui, const UI::UiEvent::UiEvtCallBack& func,
                                    const Any& attachParam);
  /// Replaces the widget's end callback, its drop handler and the value handed to both.
  virtual void AddEndDragListener(const Ref<UI::MUI::MUIInterActiveBase>& ui, const UI::UiEvent::UiEvtCallBack& func,
                                  const DragItem2PanelHandler& toPanelHandler, const Any& attachParam);
  /// Forgets the widget's callbacks; with `removeComp` the widget also stops dragging at all.
  virtual void RemoveDragListener(const Ref<UI::MUI::MUIInterActiveBase>& ui, bool removeComp);

  /// The layer of the panel controller that holds drag copies: the information layer.
  int dragLayerIndex = 3;

  /// What the last drag left: the dragged widget, the widget it was dropped on and that widget's panel.
  PROPERTY Ref<UI::MUI::MUIInterActiveBase> dragUI() const { return m_DragUI.Lock(); }
  PROPERTY Ref<UI::MUI::MUIInterActiveBase> receiverUI() const { return m_ReceiverUI.Lock(); }
  PROPERTY Ref<UI::MUI::MPanel> toPanel() const { return m_ToPanel.Lock(); }

 protected:
  virtual void OnBeginDrag(const Ref<UI::UiEvent::UiEvtDataBase>& evt, const Any& attachParam);
  virtual void OnEndDrag(const Ref<UI::UiEvent::UiEvtDataBase>& evt, const Any& attachParam);

 private:
  friend CoreSingleton;
  UIDragMgr() = default;

  struct Entry {
    Weak<UI::MUI::MUIInterActiveBase> ui;
    Ref<DragFuncClass> funcs;
    /// What the end callback and the drop handler are given.
    Any endParam;
    /// Between the start of a drag and its end, while the widget lets hits through.
    bool dragging = false;
  };

  /// The widget's entry, or none; the entry of a released widget is dropped on the way.
  Entry* FindEntry(const UI::MUI::MUIInterActiveBase* ui);
  Entry& GetOrAddEntry(const Ref<UI::MUI::MUIInterActiveBase>& ui);
  /// Tells the widget under the release point, if any, what was dropped on it.
  void FindReceiver(const Ref<UI::UiEvent::UiEvtDataBase>& evt, const Ref<UI::MUI::MUIInterActiveBase>& dragged);

  Weak<UI::MUI::MUIInterActiveBase> m_DragUI;
  Weak<UI::MUI::MUIInterActiveBase> m_ReceiverUI;
  Weak<UI::MUI::MPanel> m_ToPanel;
  std::unordered_map<const UI::MUI::MUIInterActiveBase*, Entry> m_Dic;
};
