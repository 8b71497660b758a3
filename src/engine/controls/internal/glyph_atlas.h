#pragma once

#include <unordered_map>

#include "engine/controls/internal/font_face.h"
#include "engine/render/texture/texture_2d.h"

namespace Engine {

/// The painted glyphs of one font. When it is full it starts again from nothing, which drops what is no longer shown;
/// when that happens again soon, it doubles.
class GlyphAtlas {
 public:
  Texture2D& texture();
  int repacks() const { return m_repacks; }

  const Glyph* Find(uint64_t key) const;
  Glyph Add(uint64_t key, const GlyphPicture& picture);

 private:
  static constexpr int kFirstSize = 1024;

  void Repack();
  void Empty();
  void Copy(const GlyphPicture& picture, const PixelRect& place);

  int m_size = kFirstSize;
  Ref<Texture2D> m_texture;
  RectPacker m_packer{kFirstSize, kFirstSize};
  std::unordered_map<uint64_t, Glyph> m_glyphs;
  int m_repacks = 0;
  int m_lastRepackFrame = 0;
};

}  // namespace Engine
