#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/framework/core/iu.h"
#include "ui/framework/event/ui_event_ctrl.h"
#include "ui/framework/event/ui_evt_comp.h"
#include "ui/framework/event/ui_evt_data.h"
#include "ui/widgets/core/m_ui_dyn_load_base.h"

namespace UI::MUI {

/// The listeners of one event kind on one widget, in the order they were added. Dispatches walk it by index; an entry
/// removed while any dispatch of the list runs is only marked, and taken out when the outermost of them ends.
class NATIVE UiEvtListenerList final : public Object {
 public:
  std::vector<Ref<UiEvent::UiEvtListener>> listeners;
  int dispatchDepth = 0;
  bool hasDisposed = false;
};

/// The widget with events: every concrete widget derives from it. Scripts add a callback per event kind with a value
/// that comes back unchanged; the first listener of a pointer, drag, long-press or focus kind adds the event component
/// that produces it. A dispatch calls the widget's listeners in the order they were added, then passes the same
/// record to the logical parent while that is an interactive widget, until a listener stops it or bubbling is off.
///
/// During a dispatch: a listener added is first called by the next one; a listener removed is not called again and
/// leaves its list when the dispatch ends. Dispatches may nest, also on one widget. Releasing the widget from a
/// listener (a close button disposing its panel) ends the dispatch on that widget: no later listener runs and the
/// record goes no further.
class MUIInterActiveBase : public MUIDynLoadBase, public UiEvent::IUiEvtWidget {
 public:
  MUIInterActiveBase() = default;
  ~MUIInterActiveBase() override;

  /// Adding a callback the kind has already only replaces its value. Nothing for an empty callback.
  virtual void AddEventListener(UiEvent::UiEvtEnum evtType, const UiEvent::UiEvtCallBack& func,
                                const Any& attachParam = {});
  /// Removes the first listener of that callback; the event component stays.
  virtual void RemoveEventListener(UiEvent::UiEvtEnum evtType, const UiEvent::UiEvtCallBack& func);

  /// A pooled record of that kind with the pointer input, bubbling.
  void DispatchEvent(UiEvent::UiEvtEnum evtType, const Ref<Engine::PointerEventData>& evtData) override;
  /// A pooled record of that kind without pointer input, bubbling when `toParent`.
  void DispatchEvent(UiEvent::UiEvtEnum evtType, bool toParent) override;
  /// Dispatches a record that the caller hands over: it goes back to its pool when the dispatch ends.
  virtual void DispatchEvent(const Ref<UiEvent::UiEvtDataBase>& uiEvtData);
  /// Runs the listeners here, then bubbles to the logical parent.
  virtual void DoDispatchEvent(const Ref<UiEvent::UiEvtDataBase>& uiEvtData);
  /// Runs only this widget's listeners of the record's kind.
  virtual void TriggerEvtListeners(const Ref<UiEvent::UiEvtDataBase>& uiEvtData);

  /// A record of class T from its pool, for widgets that raise richer events.
  template <class T>
  NATIVE Ref<T> GetEvtData() {
    return IU::uiEvtCtrl->GetEventData<T>();
  }

  /// The event component of that class that a listener added, or none.
  virtual Ref<UiEvent::UiEvtCompBase> GetEvtComp(const Type& type);
  /// The drag component, once a drag listener was added; none after a release.
  PROPERTY virtual Ref<UiEvent::UiEvtCompBase> dragComp();
  PROPERTY virtual Ref<UiEvent::LongPressEvtComp> longPressComp();

  /// Seconds that a click is held back to tell it from a double click; 0 turns double clicks off. Set in templates.
  PROPERTY float DoubleClickDelay() const override { return m_DoubleClickDelay; }
  void set_DoubleClickDelay(float value) { m_DoubleClickDelay = value; }
  /// A sound for the scripts to play; nothing here reads it.
  PROPERTY const std::optional<std::string>& soundID() const { return m_soundID; }
  void set_soundID(const std::optional<std::string>& value) { m_soundID = value; }

  /// Gives every listener back to its pool and forgets the event components (which stay on the node), then lets go
  /// of the skin. Listeners may be added again afterwards.
  void Release() override;

 protected:
  using MUIDynLoadBase::MUIDynLoadBase;

  void DropReferences() override;

 private:
  Ref<UiEvtListenerList> FindList(UiEvent::UiEvtEnum evtType) const;
  void RecycleAllListeners();
  static void Sweep(UiEvtListenerList& list);

  std::unordered_map<int, Ref<UiEvtListenerList>> m_uiEvtDic;
  std::unordered_map<const Type*, Weak<UiEvent::UiEvtCompBase>> m_uiEvtCompDic;
  STORED float m_DoubleClickDelay = 0.f;
  std::optional<std::string> m_soundID;
  /// Raised by each release, so that a dispatch can tell that a listener released the widget.
  uint32_t m_releaseSerial = 0;
};

}  // namespace UI::MUI
