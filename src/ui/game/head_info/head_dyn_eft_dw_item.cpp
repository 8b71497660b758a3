/*
 * Draws frame animations above heads, with one shared drawer for each effect bundle. DrawItem
 * steps the item's player, gets the bundle's drawer through TryGetDrawer and adds the current
 * frame's quads to it. The table of drawers is shared by all items and holds them weakly, so a
 * failed Lock tells that one is gone and must be cloned anew. DrawersStart and DrawersEnd bracket
 * a round of item draws.
 */
#include "ui/game/head_info/head_dyn_eft_dw_item.h"

#include <unordered_map>

#include "engine/scene/node.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/res/ui_res_mgr.h"
#include "ui/framework/graphic/f_ani_ctrl.h"
#include "ui/framework/graphic/f_ani_data.h"
#include "ui/widgets/graphic/m_drawer.h"

namespace HeadInfo {

using UI::MUI::MDrawer;
using UI::UControl::FAnimation::FAniCtrl;
using UI::UControl::FAnimation::FAniData;

namespace {

/// One drawer per bundle of effects, by bundle path. Entries stay; a drawer that was destroyed is made again.
std::unordered_map<std::string, Weak<MDrawer>>& BundleDrawers() {
  // Allocated once and never deleted, so no destructor runs on the table at program exit.
  static auto* const drawers = new std::unordered_map<std::string, Weak<MDrawer>>;
  return *drawers;
}

}  // namespace

HeadDynEftDwItem::HeadDynEftDwItem() : m_aniCtrl(New<FAniCtrl>()) {}

void HeadDynEftDwItem::SetItemUrl(const std::string& url) {
  if (const Ref<MDrawer> own = m_Drawer.Lock()) {
    own->ClearData();
    own->Repaint();
  }
  m_Drawer = nullptr;
  DynDwItemBase::SetItemUrl(url);
  if (!m_aniCtrl) return;
  m_aniCtrl->set_fAniData(FAniData::TryGetFAniData(url, false));
  m_aniCtrl->isCalcFTimeByNow = true;
}

void HeadDynEftDwItem::DrawItem(const Ref<MDrawer>& drawer, float x, float y) {
  SetPos(x, y);
  // The position above is stored even for a hidden item, but its animation is not stepped until it
  // shows.
  if (!m_IsShow || !StepAnimation(m_aniCtrl.get(), m_ItemUrl)) return;
  if (!m_DrawerBase) m_DrawerBase = drawer;
  Ref<MDrawer> own = m_Drawer.Lock();
  if (!own && !m_ItemUrl.empty()) own = TryGetDrawer(m_ItemUrl);
  if (own) AddFrame(*own, *m_aniCtrl, m_Pos);
}

Ref<MDrawer> HeadDynEftDwItem::TryGetDrawer(const std::string& url) {
  const Ref<MDrawer> base = m_DrawerBase.Lock();
  if (url.empty() || !base || !IU::resMgr) return nullptr;
  std::string resName;
  const std::string bundle = IU::resMgr->GetBundleUrlByResUrl(url, resName);
  // operator[] files an empty entry for a new bundle, and the reference stays valid through later
  // inserts, so the clone can be stored through it below.
  Weak<MDrawer>& filed = BundleDrawers()[bundle];
  Ref<MDrawer> found = filed.Lock();
  if (!found) {
    const Ref<UI::MUI::MUIBase> holder = base->mParent();
    const Ref<UI::MUI::MUIBase> clone = holder ? holder->CloneUI(holder->node().parent()) : nullptr;
    found = clone ? clone->node().GetComponentInChildren<MDrawer>(true) : nullptr;
    if (found) {
      found->set_uiSkin(url);
      // Filed only on success: after a failed clone the entry stays empty, and the next visible
      // draw tries again.
      filed = found;
    }
  }
  m_Drawer = found;
  return found;
}

void HeadDynEftDwItem::GiveUp() {
  m_aniCtrl = nullptr;
  DynDwItemBase::GiveUp();
}

void HeadDynEftDwItem::DrawersStart() {
  for (const auto& [bundle, drawer] : BundleDrawers()) {
    if (const Ref<MDrawer> alive = drawer.Lock()) alive->StartDraw();
  }
}

void HeadDynEftDwItem::DrawersEnd() {
  for (const auto& [bundle, drawer] : BundleDrawers()) {
    if (const Ref<MDrawer> alive = drawer.Lock()) alive->EndDraw();
  }
}

}  // namespace HeadInfo
