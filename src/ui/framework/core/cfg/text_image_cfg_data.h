#pragma once

#include <string>

#include "base/list.h"
#include "base/math/vector.h"

namespace UI::UIRes {
class SpriteData;
}

namespace UI::UControl {

/// An image that rich text may embed by its id: the emoji of the configuration, and the textures that texts name.
/// Entries are shared by every text and live until the registry is cleared.
class TextImageCfgData : public Object {
 public:
  std::string id;
  std::string textureUrl;  ///< the folder of its resource, ending in "/", or empty
  std::string imgName;     ///< the file name in that folder, with its extension
  /// Of a frame animation under `textureUrl`; empty for a still image.
  std::string aniName;
  /// The height of its box in the text, and its width for each unit of that height.
  int size = 0;
  int width = 0;
  /// Where it is drawn, from its box.
  float offX = 0.f;
  float offY = 0.f;

  /// `offX` and `offY` as one offset; its z is always 0.
  PROPERTY Vector3 offPos() const { return {offX, offY, 0.f}; }
  void set_offPos(const Vector3& value) {
    offX = value.x;
    offY = value.y;
  }

  PROPERTY bool isAnimation() const { return !aniName.empty(); }
  /// `textureUrl` and `aniName`.
  PROPERTY const std::string& aniUrl();
  /// Looked up in the UI's resources the first time it is there; none until then, and asked again each time.
  PROPERTY Ref<UIRes::SpriteData> spriteData();

  /// In the order they were added.
  PROPERTY static List<Ref<TextImageCfgData>>& registry();
  /// The first of that id; none when there is none.
  static Ref<TextImageCfgData> Find(const std::string& imageId);
  /// Ignores none, an empty id and an id that is there already: the first stays.
  static void AddTextImageCfgData(const Ref<TextImageCfgData>& data);
  static Ref<TextImageCfgData> GetTextImageCfgData(const std::string& imageId) { return Find(imageId); }
  static void ClearAllTextImageCfgDatas() { registry().Clear(); }

 private:
  Ref<UIRes::SpriteData> m_spriteData;
  std::string m_aniUrl;
};

}  // namespace UI::UControl
