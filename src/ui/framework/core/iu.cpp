#include "ui/framework/core/iu.h"

#include "engine/scene/time.h"
#include "ui/framework/core/ui_log.h"

void IU::InstMgrs() {
  UI::UIGUpdate::GUpdateMgr::TryCreateGUpdateMgr();
  if (!resMgr) resMgr = New<UI::UIRes::UIResMgr>();
  if (!cfgMgr) cfgMgr = New<UI::UiCfg::UIGCfgMgr>();
}

void IU::ReleaseCallbacks() {
  UI::UIRes::UIResBundle::RemoveMaterialGroup = nullptr;
  if (resMgr) resMgr->DropWaiters();
}

float IU::gameTime() { return Engine::Time::realtimeSinceStartup(); }

void IU::Log(const std::string& str) { UI::UILog::UILog::Log(str); }
