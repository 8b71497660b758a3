/*
 * Packs painted glyphs into one alpha texture and remembers by key where they lie. Add paints into
 * free space, and when there is none it repacks, which forgets all glyphs and raises the count
 * that repacks() gives. Places handed out before that count changed no longer hold.
 */
#include "engine/controls/internal/glyph_atlas.h"

#include "engine/scene/time.h"

namespace Engine {
namespace {

constexpr int kMaxSize = 4096;
constexpr int kFramesOfSoon = 300;
/// Clear pixels around each glyph, for filtering. They also keep the texture's corner transparent.
constexpr int kMargin = 1;

}  // namespace

Texture2D& GlyphAtlas::texture() {
  if (!m_texture) {
    m_texture = New<Texture2D>(m_size, m_size, TextureFormat::Alpha8);
    m_texture->set_name("Glyphs");
    m_texture->set_wrapMode(TextureWrapMode::Clamp);
    Empty();
  }
  return *m_texture;
}

const Glyph* GlyphAtlas::Find(uint64_t key) const {
  const auto found = m_glyphs.find(key);
  return found == m_glyphs.end() || !m_texture ? nullptr : &found->second;
}

Glyph GlyphAtlas::Add(uint64_t key, const GlyphPicture& picture) {
  // Must come first: creating the texture also clears the map and the packer.
  texture();
  // A blank glyph takes no space but is stored, so Find knows it next time.
  if (picture.width == 0 || picture.height == 0) return m_glyphs[key] = {};
  const int width = picture.width + 2 * kMargin, height = picture.height + 2 * kMargin;
  std::optional<PixelRect> place = m_packer.Add(width, height);
  if (!place && m_size == kMaxSize && m_lastRepackFrame == Time::frameCount()) {
    // One frame's text does not fit even the largest atlas. Leaving glyphs out ends that; repacking never would.
    return m_glyphs[key] = {};
  }
  if (!place) {
    Repack();
    place = m_packer.Add(width, height);
  }
  if (!place) return {};

  Copy(picture, *place);
  const Vector2 size(width, height);
  return m_glyphs[key] = {{Vector2(picture.left - kMargin, picture.top - picture.height - kMargin), size},
                          {Vector2(place->x, place->y) / m_size, size / m_size}};
}

void GlyphAtlas::Repack() {
  const int framesSinceLast = Time::frameCount() - std::exchange(m_lastRepackFrame, Time::frameCount());
  // A second repack within 300 frames takes 1024 to 2048, and a later one stops at 4096.
  if (framesSinceLast < kFramesOfSoon) m_size = std::min(m_size * 2, kMaxSize);
  ++m_repacks;
  m_texture->Resize(m_size, m_size);
  Empty();
}

void GlyphAtlas::Empty() {
  m_glyphs.clear();
  m_packer = RectPacker(m_size, m_size);
}

void GlyphAtlas::Copy(const GlyphPicture& picture, const PixelRect& place) {
  for (int row = 0; row < picture.height; ++row) {
    // Picture rows run from the top down, texture rows from the bottom up. With place.y 10 and
    // height 3, row 0 goes to 13 and row 2 to 11.
    m_texture->SetRawPixels({place.x + kMargin, place.y + kMargin + picture.height - 1 - row, picture.width, 1},
                            {picture.pixels + row * picture.pitch, static_cast<size_t>(picture.width)});
  }
  m_texture->Apply();
}

}  // namespace Engine
