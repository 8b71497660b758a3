/*
 * Keeps the images that texts embed in one process-wide list, searched in order by id, and fills
 * in each image's animation URL and sprite on first request.
 */
#include "ui/framework/core/cfg/text_image_cfg_data.h"

#include "ui/framework/core/iu.h"
#include "ui/framework/core/res/res_data.h"

namespace UI::UControl {

const std::string& TextImageCfgData::aniUrl() {
  // Joined once and kept: a later change of `textureUrl` or `aniName` does not reach a URL already
  // built.
  if (m_aniUrl.empty() && isAnimation()) m_aniUrl = textureUrl + aniName;
  return m_aniUrl;
}

Ref<UIRes::SpriteData> TextImageCfgData::spriteData() {
  if (m_spriteData || textureUrl.empty() || imgName.empty() || !IU::resMgr) return m_spriteData;
  // A failed lookup or cast leaves the member null, so the next call tries again.
  m_spriteData = Cast<UIRes::SpriteData>(IU::resMgr->GetResData(textureUrl + imgName));
  return m_spriteData;
}

List<Ref<TextImageCfgData>>& TextImageCfgData::registry() {
  static const auto images = New<List<Ref<TextImageCfgData>>>();
  return *images;
}

Ref<TextImageCfgData> TextImageCfgData::Find(const std::string& imageId) {
  if (imageId.empty()) return nullptr;
  const List<Ref<TextImageCfgData>>& images = registry();
  for (int i = 0; i < images.Count(); ++i) {
    if (images[i]->id == imageId) return images[i];
  }
  return nullptr;
}

void TextImageCfgData::AddTextImageCfgData(const Ref<TextImageCfgData>& data) {
  if (data && !data->id.empty() && !Find(data->id)) registry().Add(data);
}

}  // namespace UI::UControl
