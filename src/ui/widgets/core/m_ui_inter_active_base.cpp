/*
 * Keeps a widget's listeners in one list per event kind and runs events through them, first on the
 * widget and then up its logical parents. Adding a listener also fetches the component that
 * produces the event, remembered weakly by type. Each dispatch counts itself on the list it walks,
 * so removals made meanwhile only mark entries, and the outermost dispatch sweeps them out. A
 * release serial, compared before and after listeners run, tells a dispatch that its widget was
 * released. Listener entries and event records come from the pools of `IU::uiEvtCtrl` and go back
 * there.
 */
#include "ui/widgets/core/m_ui_inter_active_base.h"

#include "engine/scene/node.h"

namespace UI::MUI {

using UiEvent::UiEvtCallBack;
using UiEvent::UiEvtDataBase;
using UiEvent::UiEvtEnum;
using UiEvent::UiEvtListener;

namespace {

/// Counts a dispatch of a list for as long as it runs, and sweeps the list when the outermost one ends, also when a
/// listener throws.
class DispatchScope {
 public:
  // The counted reference keeps the list alive if a listener makes the widget drop it. The sweep
  // comes in as a pointer because it is a private member of the widget class, which this class
  // cannot name.
  DispatchScope(Ref<UiEvtListenerList> list, void (*sweep)(UiEvtListenerList&))
      : m_list(std::move(list)), m_sweep(sweep) {
    ++m_list->dispatchDepth;
  }
  // A nested dispatch of the same kind takes the depth from 1 to 2 and back to 1, which sweeps
  // nothing, so the indexes of the outer walk stay valid.
  ~DispatchScope() {
    if (--m_list->dispatchDepth == 0 && m_list->hasDisposed) m_sweep(*m_list);
  }
  // A copy would lower the depth twice for one raise.
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

 private:
  Ref<UiEvtListenerList> m_list;
  void (*m_sweep)(UiEvtListenerList&);
};

}  // namespace

MUIInterActiveBase::~MUIInterActiveBase() = default;

// ----- Listeners

void MUIInterActiveBase::AddEventListener(UiEvtEnum evtType, const UiEvtCallBack& func, const Any& attachParam) {
  if (!func) return;
  if (const Ref<const Type> compType = IU::uiEvtCtrl->GetCompByEvt(evtType)) {
    // An entry that is missing or whose component has been destroyed locks to null, and the
    // component is then fetched from the node again.
    Ref<UiEvent::UiEvtCompBase> comp = m_uiEvtCompDic[compType.get()].Lock();
    if (!comp) {
      comp = Cast<UiEvent::UiEvtCompBase>(GetAddComponent(*compType));
      m_uiEvtCompDic[compType.get()] = comp;
    }
    if (comp) comp->SetEUI(this);
  }
  Ref<UiEvtListenerList>& list = m_uiEvtDic[static_cast<int>(evtType)];
  if (!list) list = New<UiEvtListenerList>();
  for (const Ref<UiEvtListener>& listener : list->listeners) {
    if (listener->func == func) {
      // A callback removed earlier in a running dispatch is still in the list. Clearing its mark
      // revives it in its old place, and the sweep passes over it.
      listener->attachParam = attachParam;
      listener->isDisposed = false;
      return;
    }
  }
  const Ref<UiEvtListener> listener = IU::uiEvtCtrl->GetEvtListener();
  listener->func = func;
  listener->attachParam = attachParam;
  listener->isDisposed = false;
  list->listeners.push_back(listener);
}

void MUIInterActiveBase::RemoveEventListener(UiEvtEnum evtType, const UiEvtCallBack& func) {
  if (!func) return;
  const Ref<UiEvtListenerList> list = FindList(evtType);
  if (!list) return;
  for (size_t i = 0; i < list->listeners.size(); ++i) {
    // Held by value, since the erase below destroys the list's own reference before the entry is
    // recycled.
    const Ref<UiEvtListener> listener = list->listeners[i];
    if (listener->func != func) continue;
    listener->isDisposed = true;
    // Erasing under a running walk would shift it: with A, B, C, if A removed itself at index 0, B
    // would move to 0 and the walk would go on at 1 with C.
    if (list->dispatchDepth > 0) {
      list->hasDisposed = true;
    } else {
      list->listeners.erase(list->listeners.begin() + static_cast<std::ptrdiff_t>(i));
      IU::uiEvtCtrl->RecycleListener(listener);
    }
    return;
  }
}

// Uses `find`, so asking for a kind without listeners adds no empty entry.
Ref<UiEvtListenerList> MUIInterActiveBase::FindList(UiEvtEnum evtType) const {
  const auto found = m_uiEvtDic.find(static_cast<int>(evtType));
  return found == m_uiEvtDic.end() ? nullptr : found->second;
}

void MUIInterActiveBase::Sweep(UiEvtListenerList& list) {
  // Lowered before anything is recycled, so that a mark set by code running below is not wiped.
  list.hasDisposed = false;
  // Moved out first: giving an entry back may run code that adds to this list.
  std::vector<Ref<UiEvtListener>> gone;
  std::erase_if(list.listeners, [&gone](const Ref<UiEvtListener>& listener) {
    if (!listener->isDisposed) return false;
    gone.push_back(listener);
    return true;
  });
  for (const Ref<UiEvtListener>& listener : gone) IU::uiEvtCtrl->RecycleListener(listener);
}

// ----- Dispatch

void MUIInterActiveBase::DispatchEvent(UiEvtEnum evtType, const Ref<Engine::PointerEventData>& evtData) {
  const Ref<UiEvtDataBase> record = GetEvtData<UiEvtDataBase>();
  record->evtType = evtType;
  record->evtData = evtData;
  DispatchEvent(record);
}

void MUIInterActiveBase::DispatchEvent(UiEvtEnum evtType, bool toParent) {
  const Ref<UiEvtDataBase> record = GetEvtData<UiEvtDataBase>();
  record->SetEvtData(evtType, Any(), toParent);
  DispatchEvent(record);
}

void MUIInterActiveBase::DispatchEvent(const Ref<UiEvtDataBase>& uiEvtData) {
  if (!uiEvtData) return;
  // Gives the record back also when a listener throws. It sits here and not in `DoDispatchEvent`,
  // which runs once per widget on the way up, so the record goes back once, after the last parent.
  struct Recycle {
    const Ref<UiEvtDataBase>& record;
    ~Recycle() { IU::uiEvtCtrl->RecycleEventtData(record); }
  } recycle{uiEvtData};
  DoDispatchEvent(uiEvtData);
}

void MUIInterActiveBase::DoDispatchEvent(const Ref<UiEvtDataBase>& uiEvtData) {
  if (!uiEvtData) return;
  const Ref<MUIInterActiveBase> self = this;
  // The source is set once and `evtUI` at each step: for a button in a panel, the panel's
  // listeners see the button as source and the panel as `evtUI`.
  if (!uiEvtData->sourceEvtUI) uiEvtData->sourceEvtUI = Ref<MUIBase>(this);
  uiEvtData->evtUI = Ref<MUIBase>(this);
  const uint32_t releases = m_releaseSerial;
  TriggerEvtListeners(uiEvtData);
  if (uiEvtData->isStoped() || !uiEvtData->dispatchToParent) return;
  // A listener that released this widget has taken it out of the screen: the event ends with it.
  if (releases != m_releaseSerial || node().IsDestroyed()) return;
  if (const Ref<MUIInterActiveBase> parent = Cast<MUIInterActiveBase>(mParent())) parent->DoDispatchEvent(uiEvtData);
}

void MUIInterActiveBase::TriggerEvtListeners(const Ref<UiEvtDataBase>& uiEvtData) {
  if (!uiEvtData) return;
  const Ref<UiEvtListenerList> list = FindList(uiEvtData->evtType);
  if (!list || list->listeners.empty()) return;
  const Ref<MUIInterActiveBase> self = this;
  const DispatchScope scope(list, &MUIInterActiveBase::Sweep);
  const uint32_t releases = m_releaseSerial;
  // Fixed before the first call: with two listeners, one added by the first lands at index 2 and
  // is not reached.
  const size_t count = list->listeners.size();
  for (size_t i = 0; i < count && i < list->listeners.size(); ++i) {
    const Ref<UiEvtListener> listener = list->listeners[i];
    if (listener->isDisposed || !listener->func) continue;
    // Copies: the listener may remove itself, and a release gives the entry back to its pool.
    const UiEvtCallBack func = listener->func;
    const Any attachParam = listener->attachParam;
    func(uiEvtData, attachParam);
    if (uiEvtData->isStoped() || releases != m_releaseSerial) break;
  }
}

// ----- Event components

Ref<UiEvent::UiEvtCompBase> MUIInterActiveBase::GetEvtComp(const Type& type) {
  const auto found = m_uiEvtCompDic.find(&type);
  return found == m_uiEvtCompDic.end() ? nullptr : found->second.Lock();
}

Ref<UiEvent::UiEvtCompBase> MUIInterActiveBase::dragComp() {
  const Ref<const Type> type = IU::uiEvtCtrl->GetCompByEvt(UiEvtEnum::BeginDrag);
  return type ? GetEvtComp(*type) : nullptr;
}

Ref<UiEvent::LongPressEvtComp> MUIInterActiveBase::longPressComp() {
  return Cast<UiEvent::LongPressEvtComp>(GetEvtComp(TypeOf<UiEvent::LongPressEvtComp>()));
}

// ----- Release

void MUIInterActiveBase::RecycleAllListeners() {
  // Moved out first: a dispatch running now holds its list and must find it empty.
  const auto lists = std::move(m_uiEvtDic);
  // A moved-from map has no promised content, so it is emptied explicitly.
  m_uiEvtDic.clear();
  for (const auto& [kind, list] : lists) {
    std::vector<Ref<UiEvtListener>> listeners = std::move(list->listeners);
    list->listeners.clear();
    // Entries marked for removal are recycled here with the rest, so a dispatch still running must
    // find nothing to sweep.
    list->hasDisposed = false;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) IU::uiEvtCtrl->RecycleListener(*it);
  }
}

void MUIInterActiveBase::Release() {
  ++m_releaseSerial;
  RecycleAllListeners();
  m_uiEvtCompDic.clear();
  m_soundID = std::nullopt;
  MUIDynLoadBase::Release();
}

void MUIInterActiveBase::DropReferences() {
  // Listeners often hold script closures that hold this widget.
  ++m_releaseSerial;
  // Without the event controller there is no pool to return to, and the entries just go with the
  // map.
  if (IU::uiEvtCtrl) RecycleAllListeners();
  m_uiEvtDic.clear();
  m_uiEvtCompDic.clear();
  MUIDynLoadBase::DropReferences();
}

}  // namespace UI::MUI
