/*
 * Carries the state that overhead items share and the default handling of it: value, offset,
 * position, show flag and angle. A value passes through SetValue to the virtual SetItemUrl, which
 * subclasses extend, and their draws record a position through SetPos. UI items take CloneTemplate
 * and PlaceWidget from here; drawn items step their animation with StepAnimation, then write it
 * with AddFrame.
 */
#include "ui/game/head_info/dyn_item_base.h"

#include <fmt/format.h>

#include "base/type.h"
#include "core/log/log_system.h"
#include "engine/scene/node.h"
#include "ui/framework/core/iu.h"
#include "ui/framework/core/res/ui_res_mgr.h"
#include "ui/framework/graphic/f_ani_ctrl.h"
#include "ui/framework/graphic/f_ani_data.h"
#include "ui/widgets/graphic/m_drawer.h"

namespace UI::DynDraw {

using UControl::FAnimation::FAniCtrl;
using UControl::FAnimation::FAniData;

void DynItemBase::Init(const Ref<MUI::MText>& /*txt*/, const Ref<MUI::MImage>& /*img*/) {}

void DynItemBase::SetValue(const std::string& value) { SetItemUrl(value); }

void DynItemBase::SetItemUrl(const std::string& url) {
  m_ItemUrl = url;
  m_resData = url.empty() || !IU::resMgr ? nullptr : IU::resMgr->GetResData(url);
}

void DynItemBase::SetSize(float w, float h) {
  if (m_Size.x != w || m_Size.y != h) m_Size = {w, h};
}

void DynItemBase::DrawItem(const Ref<MUI::MDrawer>& /*drawer*/, float /*x*/, float /*y*/) {}

void DynItemBase::SetParent(const Ref<MUI::MUIBase>& /*parent*/, bool /*worldPositionStays*/) {}

void DynItemBase::ResetData() {
  m_ItemUrl.clear();
  m_Pos = m_Offset = Vector2::zero;
  m_placed = false;
  set_IsShow(false);
  m_rotateAngle = 0.f;
  // Goes through the virtual SetItemUrl, so a subclass also drops what it built from the old
  // value: a text item empties its widget, an effect item its drawer.
  SetValue({});
}

Ref<MUI::MUIBase> DynItemBase::CloneTemplate(MUI::MUIBase& uiTemplate) {
  Ref<MUI::MUIBase> clone = uiTemplate.CloneUI(uiTemplate.node().parent());
  // Neighbours that are drawn alike are one batch of the canvas.
  if (!clone) return clone;
  // With the template at index 3 the clone moves to 4, and the next clone takes 4 in turn, ahead
  // of it.
  clone->SetSiblingIndex(uiTemplate.GetSiblingIndex() + 1);
  ++s_clonedWidgets;
  return clone;
}

void DynItemBase::LogMissingTemplate() const {
  LogSystem::LogError(fmt::format("未初始化-HeadUiBase={}", GetType().name()));
}

void DynItemBase::PlaceWidget(MUI::MUIBase& widget, bool parked, const Vector2& pos) {
  const Vector3 target = parked ? kParkingPoint : Vector3(pos.x, pos.y, 0.f);
  if (widget.localPosition() != target) widget.set_localPosition(target);
}

bool DynDwItemBase::StepAnimation(FAniCtrl* player, const std::string& url) {
  if (!player) return false;
  if (!player->fAniData()) player->set_fAniData(FAniData::TryGetFAniData(url, false));
  if (!player->isPlay()) {
    player->set_frameIndex(0);
    player->set_loop(0);
    player->Play();
  }
  player->DoUpdate();
  return true;
}

void DynDwItemBase::AddFrame(MUI::MDrawer& drawer, const FAniCtrl& player, const Vector2& at) {
  const std::vector<Vector2>& poses = player.GetCurFramePOffs();
  const std::vector<Vector2>& uvs = player.GetCurFrameUVs();
  // Four entries make a quad, and the shorter list sets the limit: 10 positions and 8 uvs give 2
  // quads, read from 0 and 4.
  const size_t quads = std::min(poses.size(), uvs.size()) / 4;
  for (size_t quad = 0; quad < quads; ++quad) drawer.GetNextItem()->SetData(uvs, poses, at, static_cast<int>(quad * 4));
}

void DynItemBase::SetPos(float x, float y) {
  // A changed offset takes effect here, at the next draw: offset (-5, 20) and anchor (100, 50)
  // give (95, 70).
  m_Pos = m_Offset + Vector2(x, y);
  m_placed = true;
}

void DynItemBase::GetPosXY(float& x, float& y) const {
  x = m_Pos.x;
  y = m_Pos.y;
}

void DynItemBase::GiveUp() {}

}  // namespace UI::DynDraw
