#pragma once

#include <string>

#include "ui/framework/core/cfg/ui_g_cfg_mgr.h"
#include "ui/framework/core/g_update_mgr.h"
#include "ui/framework/core/res/ui_res_mgr.h"

namespace UI {
class UIUtil;
}
namespace UI::UICtrl {
class MatCtrl;
class UIPanelCtrl;
class UIScreenMgr;
}  // namespace UI::UICtrl
namespace UI::UICtrl::Tween {
class TweenMgr;
}
namespace UI::UiEvent {
class UiEventCtrl;
}

/// Where UI code finds the framework's managers. The game may fill a slot with a subclass before `InstMgrs`.
class IU {
 public:
  /// Fills the slots that are still empty.
  static void InstMgrs();
  /// Lets go of the callbacks that the managers keep for scripts: the bundles' waiters, the resource slots, the
  /// running tweens and the timers, whose lists start again as new ones do; and of the materials and shaders, which
  /// are of the engine that quits. Quitting calls it before Lua closes. The managers stay for a client started again.
  static void ReleaseCallbacks();
  /// Despite its name, real time: it ignores the time scale.
  PROPERTY static float gameTime();
  static void Log(const std::string& str);

  static inline Ref<UI::UIGUpdate::GUpdateMgr> gUpdateMgr;
  static inline Ref<UI::UIRes::UIResMgr> resMgr;
  static inline Ref<UI::UiCfg::UIGCfgMgr> cfgMgr;
  static inline Ref<UI::UICtrl::MatCtrl> matCtrl;
  static inline Ref<UI::UICtrl::Tween::TweenMgr> tweenMgr;
  static inline Ref<UI::UIUtil> uiUtil;
  static inline Ref<UI::UiEvent::UiEventCtrl> uiEvtCtrl;
  static inline Ref<UI::UICtrl::UIScreenMgr> screenMgr;
  static inline Ref<UI::UICtrl::UIPanelCtrl> panelCtrl;
};
