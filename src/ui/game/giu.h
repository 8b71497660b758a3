#pragma once

#include "base/ref.h"

class UIGCfgMgr;
class UIGameResMgr;
class UIGPanelCtrl;
class UIGScreenMgr;
class UIGTweenMgr;
class UIMgr;
namespace UI {
class UIUtil;
}
namespace UI::UICtrl {
class MatCtrl;
}
namespace UI::UiEvent {
class UiEventCtrl;
}
namespace UI::UIGUpdate {
class GUpdateMgr;
}

/// The game's UI managers, typed with the game's classes. The same instances sit in `IU`, where the framework finds
/// them; writing a field here later does not change `IU`.
class GIU {
 public:
  GIU() = delete;

  /// The UI's start-up, once at boot before the scripts run: the managers and their per-frame steps, then the event
  /// system, the UI camera and the root canvas. The panel layers come when scripts call the managers' `Init`.
  static void PreInit();
  /// Makes the managers that are still missing and puts them into `IU`, which makes the rest; then registers the UI's
  /// timers with the frame driver, under "GUpdateMgr.Update" and, late, "GUpdateMgr.LateUpdate". Safe to repeat.
  static void InstMgrs();
  /// Records the screen size before anything of the UI exists.
  static void InitScreenSize(int width, int height);
  /// In pixels, as the screen manager last saw them.
  PROPERTY static int screenWidth();
  PROPERTY static int screenHeight();

  static inline Ref<UIGCfgMgr> cfgMgr;
  static inline Ref<UIMgr> uiMgr;
  static inline Ref<UIGScreenMgr> screenMgr;
  static inline Ref<UIGameResMgr> resMgr;
  static inline Ref<UIGPanelCtrl> panelCtrl;
  static inline Ref<UI::UIGUpdate::GUpdateMgr> gUpdateMgr;
  static inline Ref<UI::UICtrl::MatCtrl> matCtrl;
  static inline Ref<UIGTweenMgr> tweenMgr;
  static inline Ref<UI::UIUtil> uiUtil;
  static inline Ref<UI::UiEvent::UiEventCtrl> uiEvtCtrl;
};
