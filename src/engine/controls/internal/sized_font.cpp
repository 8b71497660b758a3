#include "engine/controls/internal/sized_font.h"

#include "engine/controls/internal/glyph_atlas.h"

namespace Engine {

SizedFont::SizedFont(Font& font, int pixelSize, FontStyle style)
    : m_font(font), m_pixelSize(pixelSize), m_style(style) {}

Glyph SizedFont::GetGlyph(char32_t character) {
  Entry& entry = EntryOf(character);
  if (entry.repacks == m_font.repacks()) return entry.glyph;
  entry.glyph = m_font.GetGlyph(character, m_pixelSize, m_style);
  // A glyph that did not fit is not in the atlas, and is asked for again next time.
  entry.repacks = m_font.m_atlas->Find(Font::GlyphKey(character, m_pixelSize, m_style)) ? m_font.repacks() : -1;
  return entry.glyph;
}

}  // namespace Engine
