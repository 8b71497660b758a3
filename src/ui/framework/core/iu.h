#pragma once

#include <string>

#include "ui/framework/core/g_update_mgr.h"

namespace UI {
class UIUtil;
}
namespace UI::UICtrl {
class MatCtrl;
}
namespace UI::UICtrl::Tween {
class TweenMgr;
}

/// Where UI code finds the framework's managers. The game may fill a slot with a subclass before `InstMgrs`.
class IU {
 public:
  /// Fills the slots that are still empty.
  static void InstMgrs();
  /// Despite its name, real time: it ignores the time scale.
  PROPERTY static float gameTime();
  static void Log(const std::string& str);

  static inline Ref<UI::UIGUpdate::GUpdateMgr> gUpdateMgr;
  static inline Ref<UI::UICtrl::MatCtrl> matCtrl;
  static inline Ref<UI::UICtrl::Tween::TweenMgr> tweenMgr;
  static inline Ref<UI::UIUtil> uiUtil;
};
