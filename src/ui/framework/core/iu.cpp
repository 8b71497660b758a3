/*
 * Creates the managers that UI code reaches through `IU`, and makes them let go of callbacks when
 * a run ends. `InstMgrs` also ties the animation data to the resource manager, by giving
 * `FAniData` functions that find assets and sprites by URL. Slots and hooks that are filled
 * already are left alone, so a second call replaces none of them.
 */
#include "ui/framework/core/iu.h"

#include "engine/controls/graphics/sprite.h"
#include "engine/scene/time.h"
#include "ui/framework/core/res/res_data.h"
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

namespace {

using UI::UControl::FAnimation::FAniData;

/// An animation asset that a UI bundle holds under that URL.
Ref<FAniData> FindAnimationAsset(const std::string& url) {
  return IU::resMgr ? IU::resMgr->GetResObj<FAniData>(url) : nullptr;
}

/// The sprite of an image record, once its bundle has it.
Ref<Engine::Sprite> FindLoadedSprite(const std::string& url) {
  // The cast gives null when the URL's record is not an image, and the caller then gets no sprite.
  const Ref<UI::UIRes::SpriteData> record =
      IU::resMgr ? Cast<UI::UIRes::SpriteData>(IU::resMgr->GetResData(url)) : nullptr;
  return record ? record->sprite() : nullptr;
}

}  // namespace

void IU::InstMgrs() {
  UI::MUI::RegisterStyledWidgets();
  UI::UIGUpdate::GUpdateMgr::TryCreateGUpdateMgr();
  if (!resMgr) resMgr = New<UI::UIRes::UIResMgr>();
  if (!cfgMgr) cfgMgr = New<UI::UiCfg::UIGCfgMgr>();
  if (!matCtrl) matCtrl = New<UI::UICtrl::MatCtrl>();
  if (!tweenMgr) tweenMgr = New<UI::UICtrl::Tween::TweenMgr>();
  if (!uiUtil) uiUtil = New<UI::UIUtil>();
  if (!uiEvtCtrl) uiEvtCtrl = New<UI::UiEvent::UiEventCtrl>();
  if (!screenMgr) screenMgr = New<UI::UICtrl::UIScreenMgr>();
  if (!panelCtrl) panelCtrl = New<UI::UICtrl::UIPanelCtrl>();
  // Both finders read `IU::resMgr` at each call, so they follow the slot if it gets another
  // manager.
  if (!FAniData::findAsset) FAniData::findAsset = &FindAnimationAsset;
  if (!FAniData::findSprite) FAniData::findSprite = &FindLoadedSprite;
  if (!SpriteTagInfo::aniMaker) SpriteTagInfo::aniMaker = &UI::UControl::FAnimation::FAniCtrl::MakeTextImagePlayer;
}

void IU::ReleaseCallbacks() {
  // This hook belongs to the class, not to one bundle, so it is emptied even when there is no
  // resource manager.
  UI::UIRes::UIResBundle::RemoveMaterialGroup = nullptr;
  if (resMgr) resMgr->DropWaiters();
  if (tweenMgr) tweenMgr->DisposeAll();
  if (uiEvtCtrl) uiEvtCtrl->ClearPools();
  if (gUpdateMgr) gUpdateMgr->EndRun();
  if (matCtrl) matCtrl->EndRun();
}

float IU::gameTime() { return Engine::Time::realtimeSinceStartup(); }

void IU::Log(const std::string& str) { UI::UILog::UILog::Log(str); }
