/*
 * Fills and clears the pooled records that carry a UI event to its listeners, and the pooled
 * listeners themselves. A `SetEvtData` call stamps a record and returns that same record, so it
 * can be passed straight on. `ResetData` brings back the defaults, while `GiveUp` lets go of what
 * the record holds and leaves its kind and flags alone. The record subclasses run the base step
 * first and then clear their own fields.
 */
#include "ui/framework/event/ui_evt_data.h"

#include "ui/widgets/core/m_ui_base.h"

namespace UI::UiEvent {

void UiEvtDataBase::ResetData() {
  m_isStoped = false;
  dispatchToParent = true;
  evtType = UiEvtEnum::None;
  // This call is virtual, so on a subclass record it already runs the subclass's `GiveUp`.
  GiveUp();
}

void UiEvtDataBase::GiveUp() {
  evtData = nullptr;
  evtUI = nullptr;
  sourceEvtUI = nullptr;
}

Ref<UiEvtDataBase> UiEvtDataBase::SetEvtData(UiEvtEnum et, const Any& /*obj*/, bool toParent) {
  evtType = et;
  dispatchToParent = toParent;
  return Ref<UiEvtDataBase>(this);
}

void UiItemEvtData::ResetData() {
  UiEvtDataBase::ResetData();
  itemIndex = -1;
  items.clear();
}

void UiItemEvtData::GiveUp() {
  UiEvtDataBase::GiveUp();
  items.clear();
}

Ref<UiItemEvtData> UiItemEvtData::SetEvtData(UiEvtEnum et, const std::vector<Ref<MUI::MUIBase>>& its, int index,
                                             bool toParent) {
  evtType = et;
  // The copy holds the widgets strongly, which is why both clearing steps empty it.
  items = its;
  itemIndex = index;
  dispatchToParent = toParent;
  return Ref<UiItemEvtData>(this);
}

void UiLinkEvtData::ResetData() {
  UiEvtDataBase::ResetData();
  linkID.reset();
  linkText.reset();
}

void UiLinkEvtData::GiveUp() {
  UiEvtDataBase::GiveUp();
  linkID.reset();
  linkText.reset();
}

Ref<UiLinkEvtData> UiLinkEvtData::SetEvtData(const Ref<Engine::PointerEventData>& d,
                                             const std::optional<std::string>& lID,
                                             const std::optional<std::string>& lText) {
  // `dispatchToParent` is not set here, so a freshly reset record bubbles.
  evtType = UiEvtEnum::link;
  evtData = d;
  linkID = lID;
  linkText = lText;
  return Ref<UiLinkEvtData>(this);
}

void UiToggleEvtData::ResetData() {
  UiEvtDataBase::ResetData();
  flag.clear();
  mui = nullptr;
  attachData = Any();
}

void UiToggleEvtData::GiveUp() {
  UiEvtDataBase::GiveUp();
  mui = nullptr;
  attachData = Any();
}

Ref<UiToggleEvtData> UiToggleEvtData::SetEvtData(UiEvtEnum et, const std::string& f, const Ref<MUI::MUIBase>& toggle,
                                                 const Any& d, bool toParent) {
  evtType = et;
  flag = f;
  // Held weakly, unlike `attachData`, which keeps its value until the record is cleared.
  mui = toggle;
  attachData = d;
  dispatchToParent = toParent;
  return Ref<UiToggleEvtData>(this);
}

// The constructor runs this too, so a new listener and a reused one start alike.
void UiEvtListener::ResetData() {
  GiveUp();
  isDisposed = false;
}

void UiEvtListener::GiveUp() {
  func = nullptr;
  attachParam = Any();
}

// The steps that scripts may replace, out of line so that a patch reaches them.

void UiEvtDataBase::StopEvent() { m_isStoped = true; }

}  // namespace UI::UiEvent
