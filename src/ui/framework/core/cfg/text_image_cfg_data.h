#pragma once

#include <string>

#include "base/list.h"

namespace UI::UiCfg {

/// An image that rich text may embed by its id, with its size and offset in pixels.
class TextImageCfgData : public Object {
 public:
  std::string id;
  std::string textureUrl;  ///< the folder of its resource
  std::string imgName;
  int size = 0;
  int width = 0;
  int offX = 0;
  int offY = 0;

  /// In the order of the configuration file.
  PROPERTY static List<Ref<TextImageCfgData>>& registry();
  /// The first of that id; none when there is none.
  static Ref<TextImageCfgData> Find(const std::string& imageId);
};

}  // namespace UI::UiCfg
