#include "ui/framework/core/iu.h"

#include "engine/scene/time.h"
#include "ui/framework/core/res/res_data.h"
#include "ui/framework/core/res/ui_res_mgr.h"
#include "ui/framework/core/ui_log.h"
#include "ui/framework/core/ui_panel_ctrl.h"
#include "ui/framework/core/ui_screen_mgr.h"
#include "ui/framework/core/ui_util.h"
#include "ui/framework/event/ui_event_ctrl.h"
#include "ui/framework/graphic/f_ani_ctrl.h"
#include "ui/framework/graphic/f_ani_data.h"
#include "ui/framework/graphic/mat_ctrl.h"
#include "ui/framework/graphic/sprite_tag_info.h"
#include "ui/framework/tween/tween_mgr.h"
#include "ui/widgets/styled_widgets.h"

void IU::InstMgrs() {
  UI::RegisterStyledWidgets();
  UI::UIGUpdate::GUpdateMgr::TryCreateGUpdateMgr();
  if (!resMgr) resMgr = New<UI::UIRes::UIResMgr>();
  if (!cfgMgr) cfgMgr = New<UI::UiCfg::UIGCfgMgr>();
  if (!matCtrl) matCtrl = New<UI::UICtrl::MatCtrl>();
  if (!tweenMgr) tweenMgr = New<UI::UICtrl::Tween::TweenMgr>();
  if (!uiUtil) uiUtil = New<UI::UIUtil>();
  if (!uiEvtCtrl) uiEvtCtrl = New<UI::UIEvent::UiEventCtrl>();
  if (!screenMgr) screenMgr = New<UI::UICtrl::UIScreenMgr>();
  if (!panelCtrl) panelCtrl = New<UI::UICtrl::UIPanelCtrl>();
  if (!SpriteTagInfo::aniMaker) SpriteTagInfo::aniMaker = &UI::UControl::FAnimation::FAniCtrl::MakeTextImagePlayer;
  ConnectFrameAnimations();
}

namespace {

Ref<UI::UControl::FAnimation::FAniData> FindAnimationAsset(const std::string& url) {
  const Ref<UI::UIRes::ResData> record = IU::resMgr ? IU::resMgr->GetResData(url) : nullptr;
  return record && record->isReady() ? Cast<UI::UControl::FAnimation::FAniData>(record->obj()) : nullptr;
}

Ref<Engine::Sprite> FindLoadedSprite(const std::string& url) {
  const Ref<UI::UIRes::SpriteData> record =
      IU::resMgr ? Cast<UI::UIRes::SpriteData>(IU::resMgr->GetResData(url)) : nullptr;
  return record && record->isReady() ? record->sprite() : nullptr;
}

}  // namespace

void IU::ConnectFrameAnimations() {
  using UI::UControl::FAnimation::FAniData;
  if (!FAniData::findAsset) FAniData::findAsset = &FindAnimationAsset;
  if (!FAniData::findSprite) FAniData::findSprite = &FindLoadedSprite;
}

void IU::ReleaseCallbacks() {
  UI::UIRes::UIResBundle::RemoveMaterialGroup = nullptr;
  if (resMgr) resMgr->DropWaiters();
  if (tweenMgr) tweenMgr->DisposeAll();
  if (uiEvtCtrl) uiEvtCtrl->ClearPools();
}

float IU::gameTime() { return Engine::Time::realtimeSinceStartup(); }

void IU::Log(const std::string& str) { UI::UILog::UILog::Log(str); }
