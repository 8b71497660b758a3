#pragma once

#include <array>

#include "base/type.h"
#include "ui/framework/event/ui_evt_data.h"

namespace UI::UiEvent {

/// Which event component serves each kind, and the pools of records and listeners. The UI keeps one in
/// `IU::uiEvtCtrl`.
class UiEventCtrl : public Object {
 public:
  /// How many free records of each class, and free listeners, are kept.
  static constexpr int kPoolLimit = 128;

  UiEventCtrl();
  virtual ~UiEventCtrl() = default;

  /// The component class that raises the kind, or none for a kind that the widgets raise themselves or an unknown one.
  virtual Ref<const Type> GetCompByEvt(UiEvtEnum evtType) const;

  /// A reset record of class T, from its pool.
  template <class T = UiEvtDataBase>
  NATIVE Ref<T> GetEventData() {
    return s_evtDataPool.GetObj<T>();
  }
  /// Back to the pool of its own class; a record given back twice is pooled once.
  virtual void RecycleEventtData(const Ref<UiEvtDataBase>& data);

  virtual Ref<UiEvtListener> GetEvtListener();
  virtual void RecycleListener(const Ref<UiEvtListener>& listener);

  /// Empties both pools.
  void ClearPools();

  /// Indexed by kind; a kind without a component has none.
  NATIVE static const std::array<Ref<const Type>, kUiEvtKinds>& uiEvtTypes();

 private:
  UICtrl::ObjPool::ObjTypePool<UiEvtDataBase> s_evtDataPool{kPoolLimit};
  UICtrl::ObjPool::ObjPool<UiEvtListener> s_evtListenerPool{kPoolLimit};
};

}  // namespace UI::UiEvent
