#include "ui/game/giu.h"

#include "core/core_global.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/ui_util.h"
#include "ui/game/ui_g_cfg_mgr.h"
#include "ui/game/ui_g_tween_mgr.h"
#include "ui/game/ui_game_res_mgr.h"
#include "ui/game/ui_mgr.h"

void GIU::PreInit() {
  UI::UIUtil::MUI_EDITOR = false;
  InstMgrs();
}

void GIU::InstMgrs() {
  using UI::UIGUpdate::GUpdateMgr;
  if (!uiMgr) uiMgr = &UIMgr::Instance();
  if (!cfgMgr) cfgMgr = New<UIGCfgMgr>();
  IU::cfgMgr = cfgMgr;
  if (!resMgr) resMgr = New<UIGameResMgr>();
  IU::resMgr = resMgr;
  if (!tweenMgr) tweenMgr = New<UIGTweenMgr>();
  IU::tweenMgr = tweenMgr;
  IU::InstMgrs();
  gUpdateMgr = IU::gUpdateMgr;
  CoreGlobal::RegisterUpdate.TryInvoke({gUpdateMgr.get(), &GUpdateMgr::Update}, "GUpdateMgr.Update");
  CoreGlobal::RegisterLateUpdate.TryInvoke({gUpdateMgr.get(), &GUpdateMgr::LateUpdate}, "GUpdateMgr.LateUpdate");
  matCtrl = IU::matCtrl;
  uiUtil = IU::uiUtil;
  uiEvtCtrl = IU::uiEvtCtrl;
}
