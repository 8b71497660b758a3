/*
 * Chooses what one image in a text shows: the frame of its player if it has one, otherwise the
 * still sprite.
 */
#include "ui/framework/graphic/sprite_tag_info.h"

#include "ui/framework/core/res/res_data.h"

void SpriteTagInfo::set_cfgData(const Ref<UI::UControl::TextImageCfgData>& value) {
  // Setting the same image again keeps its player, so a running animation does not start over.
  if (value == m_cfgData) return;
  m_cfgData = value;
  // Dropped first, so that a still image never shows the old player's frames.
  aniCtrl = nullptr;
  if (value && value->isAnimation() && aniMaker) aniCtrl = aniMaker(value);
}

Ref<UI::UIRes::SpriteData> SpriteTagInfo::curSpriteData() {
  if (aniCtrl) return aniCtrl->GetCurSpriteData();
  return m_cfgData ? m_cfgData->spriteData() : nullptr;
}

void SpriteTagInfo::DoUpdate() {
  if (aniCtrl) aniCtrl->DoUpdate();
}
