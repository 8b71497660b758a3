/*
 * Turns characters into advances and coverage pictures through FreeType. Both constructors open a
 * library of the face's own before they load the font from memory or from a path. Lookup finds a
 * character's glyph index and unscaled advance once and caches them, and both measuring and
 * painting go through it. Paint works in the face's one glyph slot, so a picture points into
 * memory that the next painting overwrites.
 */
#include "engine/controls/internal/font_face.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>

namespace Engine {
namespace {

constexpr char32_t kNoBreakSpace = U'\u00A0';
/// Shares of the size.
constexpr float kBoldGrowth = 1.f / 28.f;
constexpr float kItalicSlant = 0.2f;
/// A malformed font can claim any outline.
constexpr FT_Pos kMaxGlyphSide = 2 * Font::MaxPixelSize * 64;

bool HasStyle(FontStyle style, FontStyle part) { return static_cast<int>(style) & static_cast<int>(part); }

}  // namespace

void FontFace::CloseLibrary::operator()(FT_Library library) const { FT_Done_FreeType(library); }

FontFace::FontFace(Bytes file) : m_file(std::move(file)) {
  // FreeType reads from these bytes while the face is open, so they must sit in the member first.
  // A units_per_EM of 0 is refused because the metrics are divided by it.
  if (m_file.empty() || FT_New_Memory_Face(OpenLibrary(), m_file.data(), std::ssize(m_file), 0, &m_face) ||
      !FT_IS_SCALABLE(m_face) || m_face->units_per_EM == 0)
    throw FormatError("it is no scalable font");
}

FontFace::FontFace(const std::string& path) {
  if (FT_New_Face(OpenLibrary(), path.c_str(), 0, &m_face)) throw IoError("the font {} cannot be opened", path);
}

FT_Library FontFace::OpenLibrary() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library)) throw InvalidOperation("FreeType cannot start");
  m_library.reset(library);
  return library;
}

float FontFace::ascent() const { return static_cast<float>(m_face->ascender) / m_face->units_per_EM; }

float FontFace::lineHeight() const {
  return static_cast<float>(m_face->ascender - m_face->descender) / m_face->units_per_EM;
}

const FontFace::Entry& FontFace::Lookup(char32_t character) {
  const auto [entry, isNew] = m_entries.try_emplace(character);
  if (isNew) {
    // Index 0 is FreeType's missing glyph. It is cached like the others, and Has reports it as
    // absent.
    const FT_UInt index = FT_Get_Char_Index(m_face, character == kNoBreakSpace ? U' ' : character);
    FT_Fixed advance = 0;
    FT_Get_Advance(m_face, index, FT_LOAD_NO_SCALE, &advance);
    entry->second = {index, static_cast<float>(advance) / m_face->units_per_EM};
  }
  return entry->second;
}

float FontFace::Advance(char32_t character, int pixelSize, FontStyle style) {
  // At size 28, bold adds 1 pixel: an advance of 0.5 gives (0.5 + 1/28) * 28 = 15.
  return Math::Round((Lookup(character).advance + (HasStyle(style, FontStyle::Bold) ? kBoldGrowth : 0.f)) * pixelSize);
}

GlyphPicture FontFace::Paint(char32_t character, int pixelSize, FontStyle style) {
  if (std::exchange(m_pixelSize, pixelSize) != pixelSize) FT_Set_Pixel_Sizes(m_face, 0, pixelSize);
  if (FT_Load_Glyph(m_face, Lookup(character).index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT)) return {};
  const FT_GlyphSlot slot = m_face->glyph;
  if (HasStyle(style, FontStyle::Bold))
    FT_Outline_Embolden(&slot->outline, Math::RoundToInt(pixelSize * kBoldGrowth * 64));
  if (HasStyle(style, FontStyle::Italic)) {
    // FreeType matrices are 16.16 fixed point, where 0x10000 is 1. Each point moves right by 0.2
    // of its height above the baseline.
    constexpr FT_Matrix kShear{0x10000, static_cast<FT_Fixed>(kItalicSlant * 0x10000), 0, 0x10000};
    FT_Outline_Transform(&slot->outline, &kShear);
  }

  FT_BBox box;
  FT_Outline_Get_CBox(&slot->outline, &box);
  // Measured before rendering, so that no bitmap is allocated for an oversized outline.
  if (box.xMax - box.xMin > kMaxGlyphSide || box.yMax - box.yMin > kMaxGlyphSide) return {};
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return {};
  return {slot->bitmap.buffer,
          slot->bitmap.pitch,
          static_cast<int>(slot->bitmap.width),
          static_cast<int>(slot->bitmap.rows),
          slot->bitmap_left,
          slot->bitmap_top};
}

}  // namespace Engine
