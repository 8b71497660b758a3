/*
 * Draws head-info items by adding their quads to a shared MDrawer: a single sprite, a 9-slice
 * sprite or a frame animation. SetItemUrl finds the resource, and each DrawItem stores the
 * position even when nothing is then drawn. ResetData readies an item for reuse, while GiveUp
 * drops the lists or the player it holds.
 */
#include "ui/game/head_info/dyn_dw_items.h"

#include "ui/framework/core/res/res_data.h"
#include "ui/framework/core/ui_util.h"
#include "ui/framework/graphic/f_ani_ctrl.h"
#include "ui/framework/graphic/f_ani_data.h"
#include "ui/game/giu.h"
#include "ui/game/ui_g_screen_mgr.h"
#include "ui/widgets/container/m_canvas.h"
#include "ui/widgets/graphic/m_drawer.h"

namespace UI::DynDraw {

using UControl::FAnimation::FAniCtrl;
using UControl::FAnimation::FAniData;

namespace {

// Nine quads of four corners each.
constexpr int kSlicedCorners = 36;

/// The engine canvas of the UI's root canvas, whose scale the borders of a 9-slice sprite follow.
Ref<Engine::Canvas> RootCanvas() {
  const Ref<MUI::MCanvas> root = GIU::screenMgr ? Cast<MUI::MCanvas>(GIU::screenMgr->uiRootMUI()) : nullptr;
  return root ? root->uCanvas() : nullptr;
}

}  // namespace

// ----- DynImgDwItem

void DynImgDwItem::SetItemUrl(const std::string& url) {
  DynDwItemBase::SetItemUrl(url);
  // Read after the base call, which sets m_resData; a resource of another kind leaves this null.
  m_spriteData = Cast<UIRes::SpriteData>(m_resData);
}

void DynImgDwItem::DrawItem(const Ref<MUI::MDrawer>& drawer, float x, float y) {
  SetPos(x, y);
  if (drawer && m_IsShow && !m_ItemUrl.empty()) drawer->AddItem(m_spriteData, m_Pos.x, m_Pos.y, m_rotateAngle);
}

void DynImgDwItem::ResetData() {
  m_spriteData = nullptr;
  DynDwItemBase::ResetData();
}

// ----- DynImg9PDwItem

void DynImg9PDwItem::SetSize(float w, float h) {
  if (m_Size.x == w && m_Size.y == h) return;
  m_Size = {w, h};
  m_sizeChange = true;
}

void DynImg9PDwItem::SetItemUrl(const std::string& url) {
  // Compared before the base call, which takes over the new url.
  const bool changed = url != m_ItemUrl;
  DynImgDwItem::SetItemUrl(url);
  if (changed && m_Size != Vector2::zero) m_sizeChange = true;
}

bool DynImg9PDwItem::RebuildGeometry() {
  const Ref<Engine::Sprite> sprite = m_spriteData ? m_spriteData->sprite() : nullptr;
  // Returning here leaves m_sizeChange set, so geometry asked for before the sprite was ready is
  // built on the first draw after it is.
  if (!sprite || m_Size == Vector2::zero) return false;  // a reused bar keeps its lists, not what they showed
  if (!m_sizeChange) return true;
  // Allocated once at full length and then overwritten in place by later rebuilds.
  if (!m_PosList) m_PosList = New<List<Vector2>>(std::vector<Vector2>(kSlicedCorners));
  if (!m_UVList) m_UVList = New<List<Vector2>>(std::vector<Vector2>(kSlicedCorners));
  UIUtil::GenerateSlicedSprite(sprite, {0.f, 0.f, m_Size.x, m_Size.y}, *m_PosList, *m_UVList, RootCanvas());
  m_sizeChange = false;
  return true;
}

void DynImg9PDwItem::DrawItem(const Ref<MUI::MDrawer>& drawer, float x, float y) {
  SetPos(x, y);
  // The list checks matter after GiveUp: with no change pending, RebuildGeometry returns true
  // without making the lists again.
  if (!m_IsShow || !RebuildGeometry() || !drawer || !m_PosList || !m_UVList) return;
  drawer->AddItem(m_PosList, m_UVList, m_Pos);
}

void DynImg9PDwItem::ResetData() {
  // Clearing the flag is harmless because the zero size blocks drawing, and the next non-zero
  // SetSize raises it again.
  m_sizeChange = false;
  m_Size = Vector2::zero;
  DynImgDwItem::ResetData();
}

void DynImg9PDwItem::GiveUp() {
  m_PosList = nullptr;
  m_UVList = nullptr;
}

// ----- DynEftDwItem

DynEftDwItem::DynEftDwItem() : m_aniCtrl(New<FAniCtrl>()) {}

void DynEftDwItem::SetItemUrl(const std::string& url) {
  DynDwItemBase::SetItemUrl(url);
  if (m_aniCtrl) m_aniCtrl->set_fAniData(FAniData::TryGetFAniData(url, false));
}

void DynEftDwItem::DrawItem(const Ref<MUI::MDrawer>& drawer, float x, float y) {
  SetPos(x, y);
  // The order counts: a hidden item doesn't step its animation, whereas a visible one steps even
  // without a drawer. StepAnimation also comes before m_aniCtrl is dereferenced, which is null
  // after GiveUp.
  if (!m_IsShow || !StepAnimation(m_aniCtrl.get(), m_ItemUrl) || !drawer) return;
  AddFrame(*drawer, *m_aniCtrl, m_Pos);
}

void DynEftDwItem::GiveUp() { m_aniCtrl = nullptr; }

}  // namespace UI::DynDraw
