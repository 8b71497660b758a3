#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/controls/internal/glyph_atlas.h"

namespace Engine {

/// A font at one pixel size and style, which keeps the advance and the glyph of each character asked for: a text
/// resolves it once for each run of characters alike, and then looks its characters up by a flat index where they
/// are Latin, or by one search of its own. It answers as the font does, fallback glyphs included.
class SizedFont {
 public:
  SizedFont(Font& font, int pixelSize, FontStyle style);

  int pixelSize() const { return m_pixelSize; }
  float Advance(char32_t character) { return EntryOf(character).advance; }
  /// As `Font::GetGlyph`: a glyph that was kept is looked up again once the atlas was emptied since.
  Glyph GetGlyph(char32_t character) {
    Entry& entry = EntryOf(character);
    return entry.repacks == m_atlas.repacks() ? entry.glyph : Paint(character, entry);
  }

 private:
  struct Entry {
    /// Not a number until it is known.
    float advance = std::numeric_limits<float>::quiet_NaN();
    /// The font's repacks when the glyph was kept, or -1.
    int repacks = -1;
    Glyph glyph;
  };
  static constexpr char32_t kFlatCharacters = 0x100;

  Glyph Paint(char32_t character, Entry& entry);
  Entry& EntryOf(char32_t character) {
    Entry& entry = character < kFlatCharacters ? m_flat[character] : m_others[character];
    if (std::isnan(entry.advance)) entry.advance = m_font.Advance(character, m_pixelSize, m_style);
    return entry;
  }

  Font& m_font;
  /// The font's, which outlives this.
  const GlyphAtlas& m_atlas;
  const int m_pixelSize;
  const FontStyle m_style;
  std::array<Entry, kFlatCharacters> m_flat;
  std::unordered_map<char32_t, Entry> m_others;
};

}  // namespace Engine
