/*
 * Creates the game's UI managers and shares the same instances with the framework's IU. The
 * exchange runs both ways: the game's own managers go into IU first, then IU::InstMgrs runs, and
 * the remaining ones are copied back from IU. PreInit needs this done before it uses screenMgr to
 * make the event system, camera and canvas.
 */
#include "ui/game/giu.h"

#include "core/core_global.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_util.h"
#include "ui/game/ui_g_cfg_mgr.h"
#include "ui/game/ui_g_panel_ctrl.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/game/ui_g_tween_mgr.h"
#include "ui/game/ui_game_res_mgr.h"
#include "ui/game/ui_mgr.h"

void GIU::PreInit() {
  UI::UIUtil::MUI_EDITOR = false;
  InstMgrs();
  screenMgr->TryCreateEvtSys();
  screenMgr->TryCreateCamera();
  screenMgr->TryCreateCanvas();
}

void GIU::InstMgrs() {
  using UI::UIGUpdate::GUpdateMgr;
  if (!uiMgr) uiMgr = &UIMgr::Instance();
  if (!cfgMgr) cfgMgr = New<UIGCfgMgr>();
  IU::cfgMgr = cfgMgr;
  if (!screenMgr) screenMgr = New<UIGScreenMgr>();
  IU::screenMgr = screenMgr;
  if (!resMgr) resMgr = New<UIGameResMgr>();
  IU::resMgr = resMgr;
  if (!panelCtrl) panelCtrl = New<UIGPanelCtrl>();
  IU::panelCtrl = panelCtrl;
  if (!tweenMgr) tweenMgr = New<UIGTweenMgr>();
  IU::tweenMgr = tweenMgr;
  // Has to stay between the two groups: it comes after the game's managers are in IU, and before
  // the copies below, which read what it leaves there.
  IU::InstMgrs();
  gUpdateMgr = IU::gUpdateMgr;
  CoreGlobal::RegisterUpdate.TryInvoke({gUpdateMgr.get(), &GUpdateMgr::Update}, "GUpdateMgr.Update");
  CoreGlobal::RegisterLateUpdate.TryInvoke({gUpdateMgr.get(), &GUpdateMgr::LateUpdate}, "GUpdateMgr.LateUpdate");
  matCtrl = IU::matCtrl;
  uiUtil = IU::uiUtil;
  uiEvtCtrl = IU::uiEvtCtrl;
}

// Static on the framework's side, so it needs no manager and can run before PreInit.
void GIU::InitScreenSize(int width, int height) { UI::UICtrl::UIScreenMgr::InitScreenSize(width, height); }

namespace {

/// The framework keeps the size; before the game's manager exists, a plain one reads it.
Ref<UI::UICtrl::UIScreenMgr> SizeKeeper() {
  return GIU::screenMgr ? Ref<UI::UICtrl::UIScreenMgr>(GIU::screenMgr) : New<UI::UICtrl::UIScreenMgr>();
}

}  // namespace

int GIU::screenWidth() { return SizeKeeper()->screenWidth(); }

int GIU::screenHeight() { return SizeKeeper()->screenHeight(); }
