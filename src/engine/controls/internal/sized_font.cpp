#include "engine/controls/internal/sized_font.h"

namespace Engine {

SizedFont::SizedFont(Font& font, int pixelSize, FontStyle style)
    : m_font(font), m_atlas(*font.m_atlas), m_pixelSize(pixelSize), m_style(style) {}

Glyph SizedFont::Paint(char32_t character, Entry& entry) {
  entry.glyph = m_font.GetGlyph(character, m_pixelSize, m_style);
  // A glyph that did not fit is not in the atlas, and is asked for again next time.
  entry.repacks = m_atlas.Find(Font::GlyphKey(character, m_pixelSize, m_style)) ? m_atlas.repacks() : -1;
  return entry.glyph;
}

}  // namespace Engine
