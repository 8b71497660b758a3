#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/any.h"
#include "base/delegate.h"
#include "engine/controls/events/ui_event.h"
#include "ui/framework/core/obj_pool.h"

namespace UI::MUI {
class MUIBase;
}  // namespace UI::MUI

namespace UI::UiEvent {

/// The kinds of UI event. The pointer kinds, drags, long press and focus come from the event components on the
/// widget's node; the others are raised by the widgets themselves.
enum class UiEvtEnum : int32_t {
  None = 0,  ///< no event is running
  Click = 1,
  Double = 2,
  MouseIn = 3,
  MouseOut = 4,
  PointerDown = 5,
  PointerUp = 6,
  ItemNumChange = 7,
  ItemIndexChange = 8,
  ItemClick = 9,
  ValueChange = 10,
  link = 11,
  complete = 12,
  BeginDrag = 13,
  Drag = 14,
  EndDrag = 15,
  ReceiveDragFrom = 16,
  StateChange = 17,
  LongPress = 18,
  GetFocused = 19,
  LossFocused = 20,
  SkinLoaded = 21,
};

/// One more than the highest kind.
inline constexpr int kUiEvtKinds = 22;

/// One event on its way through the widget tree. Records are pooled: a listener reads it during its call and must not
/// keep it, since the record is reset and reused once the dispatch is over. A record kept anyway stays a valid object;
/// it just reads as reset.
class UiEvtDataBase : public Object, public UICtrl::ObjPool::IRecyclable {
 public:
  UiEvtDataBase() = default;

  /// Ends the event: no later listener and no parent widget sees it. It holds until the record is reset.
  virtual void StopEvent();
  PROPERTY virtual bool isStoped() const { return m_isStoped; }
  NATIVE void ResetData() override;
  NATIVE void GiveUp() override;

  /// Sets the kind and whether the record bubbles; `obj` is not kept.
  Ref<UiEvtDataBase> SetEvtData(UiEvtEnum et, const Any& obj, bool toParent);

  bool dispatchToParent = true;
  UiEvtEnum evtType = UiEvtEnum::None;
  /// The pointer input that caused the event, or none.
  Ref<Engine::PointerEventData> evtData;
  /// The widget whose listeners run now, and the one the record was first dispatched on.
  Weak<MUI::MUIBase> evtUI;
  Weak<MUI::MUIBase> sourceEvtUI;

 protected:
  bool m_isStoped = false;
};

/// For lists and menus: the items concerned and an index.
class UiItemEvtData : public UiEvtDataBase {
 public:
  NATIVE void ResetData() override;
  NATIVE void GiveUp() override;
  virtual Ref<UiItemEvtData> SetEvtData(UiEvtEnum et, const std::vector<Ref<MUI::MUIBase>>& its, int index,
                                        bool toParent);

  std::vector<Ref<MUI::MUIBase>> items;
  int itemIndex = -1;
};

/// A link clicked in rich text.
class UiLinkEvtData : public UiEvtDataBase {
 public:
  NATIVE void ResetData() override;
  NATIVE void GiveUp() override;
  /// Always of the kind `link`.
  Ref<UiLinkEvtData> SetEvtData(const Ref<Engine::PointerEventData>& d, const std::optional<std::string>& lID,
                                const std::optional<std::string>& lText);

  std::optional<std::string> linkID;
  std::optional<std::string> linkText;
};

/// A toggle group's change of active toggle.
class UiToggleEvtData : public UiEvtDataBase {
 public:
  NATIVE void ResetData() override;
  NATIVE void GiveUp() override;
  Ref<UiToggleEvtData> SetEvtData(UiEvtEnum et, const std::string& f, const Ref<MUI::MUIBase>& toggle, const Any& d,
                                  bool toParent);

  std::string flag;
  Weak<MUI::MUIBase> mui;
  Any attachData;
};

/// A listener's callback: the record, and the value given when the listener was added.
using UiEvtCallBack = Delegate<void(const Ref<UiEvtDataBase>& evt, const Any& attachParam)>;

/// One listener of a widget, pooled.
class UiEvtListener final : public Object, public UICtrl::ObjPool::IRecyclable {
 public:
  UiEvtListener() { ResetData(); }
  NATIVE void ResetData() override;
  NATIVE void GiveUp() override;

  UiEvtCallBack func;
  Any attachParam;
  /// Removed during a dispatch of its kind; skipped until the dispatch takes it out.
  bool isDisposed = false;
};

}  // namespace UI::UiEvent
