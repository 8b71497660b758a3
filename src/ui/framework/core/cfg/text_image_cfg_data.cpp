#include "ui/framework/core/cfg/text_image_cfg_data.h"

namespace UI::UiCfg {

List<Ref<TextImageCfgData>>& TextImageCfgData::registry() {
  static const auto images = New<List<Ref<TextImageCfgData>>>();
  return *images;
}

Ref<TextImageCfgData> TextImageCfgData::Find(const std::string& imageId) {
  const List<Ref<TextImageCfgData>>& images = registry();
  for (int i = 0; i < images.Count(); ++i) {
    if (images[i]->id == imageId) return images[i];
  }
  return nullptr;
}

}  // namespace UI::UiCfg
