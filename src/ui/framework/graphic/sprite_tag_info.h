#pragma once

#include "base/delegate.h"
#include "ui/framework/core/cfg/text_image_cfg_data.h"

namespace UI::UIRes {
class SpriteData;
}

/// Plays a frame-animated image of a text. The frame-animation player provides it through `SpriteTagInfo::aniMaker`.
class TextImageAnimation : public Object {
 public:
  /// Starts it when it is not playing, endlessly from the first frame, and steps it once when a frame is due.
  virtual void DoUpdate() = 0;
  /// The sprite of its current frame; none before its frames are there.
  virtual Ref<UI::UIRes::SpriteData> GetCurSpriteData() = 0;
};

/// One image placed in one rich text.
class SpriteTagInfo final : public Object {
 public:
  /// Makes the player of an animated image; without one an animation shows nothing and is asked again each tick.
  static inline Delegate<Ref<TextImageAnimation>(const Ref<UI::UControl::TextImageCfgData>& image)> aniMaker;

  PROPERTY const Ref<UI::UControl::TextImageCfgData>& cfgData() const { return m_cfgData; }
  /// A new image gets a new player when it is animated.
  void set_cfgData(const Ref<UI::UControl::TextImageCfgData>& value);
  /// The player's frame, or the still image.
  PROPERTY Ref<UI::UIRes::SpriteData> curSpriteData();
  void DoUpdate();

  /// Of its tag, in characters.
  int Length = 0;
  /// The first vertex of its box in the text's layout.
  int vertexIndex = 0;
  Ref<TextImageAnimation> aniCtrl;

 private:
  Ref<UI::UControl::TextImageCfgData> m_cfgData;
};
