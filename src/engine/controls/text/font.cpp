/*
 * Serves glyphs and measurements from one font file, and falls back to the default font for
 * characters the file lacks. GetGlyph looks in the font's own atlas first and paints only what is
 * missing. If adding a glyph makes the atlas repack, the font is put on a shared list that
 * TakeRepacked later empties. AtSize keeps a short list of SizedFont objects, with the latest used
 * in front.
 */
#include "engine/controls/text/font.h"

#include <algorithm>
#include <filesystem>

#include "engine/controls/internal/font_face.h"
#include "engine/controls/internal/glyph_atlas.h"
#include "engine/controls/internal/sized_font.h"
#include "engine/platform/application.h"

namespace Engine {
namespace {

constexpr const char* kInstalledFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Weak references, so waiting on the list doesn't keep a font alive. The vector is never freed, so
// it can still be used while other statics are being destroyed at exit.
std::vector<Weak<Font>>& Repacked() {
  static auto& fonts = *new std::vector<Weak<Font>>;
  return fonts;
}

}  // namespace

Font::Font(Bytes file) : Font(std::make_unique<FontFace>(std::move(file))) {}

Font::Font(std::unique_ptr<FontFace> face) : m_face(std::move(face)), m_atlas(std::make_unique<GlyphAtlas>()) {}

Font::~Font() = default;

std::string Font::defaultFontPath() {
  const std::string shipped = Application::contentPath() + "/fonts/Default.ttc";
  // The installed font is returned without checking that it exists.
  return std::filesystem::exists(shipped) ? shipped : kInstalledFont;
}

Ref<Font> Font::defaultFont() {
  static auto& font = *new Ref<Font>;
  if (!font) {
    font = New<Font>(std::make_unique<FontFace>(defaultFontPath()));
    font->set_name("Default");
  }
  return font;
}

Event<void(const Ref<Font>&)>& Font::textureRebuilt() {
  static auto& event = *new Event<void(const Ref<Font>&)>;
  return event;
}

Ref<Texture> Font::texture() { return &m_atlas->texture(); }
bool Font::HasCharacter(char32_t character) const { return m_face->Has(character); }
float Font::ascent() const { return m_face->ascent(); }
float Font::lineHeight() const { return m_face->lineHeight(); }
int Font::repacks() const { return m_atlas->repacks(); }
int64_t Font::byteSize() const { return m_face->byteSize(); }

float Font::Advance(char32_t character, int pixelSize, FontStyle style) {
  return FaceFor(character).Advance(character, pixelSize, style);
}

uint64_t Font::GlyphKey(char32_t character, int pixelSize, FontStyle style) {
  // The character takes the upper 32 bits, the size the bits from 2 up and the style the lowest
  // two: size 20 with style 1 gives a lower half of 20 * 4 + 1 = 81. The size must not be
  // negative, since its sign would spread into the character's bits.
  return uint64_t{character} << 32 | pixelSize << 2 | (static_cast<int>(style) & 3);
}

Glyph Font::GetGlyph(char32_t character, int pixelSize, FontStyle style) {
  const uint64_t key = GlyphKey(character, pixelSize, style);
  if (const Glyph* known = m_atlas->Find(key)) return *known;
  const int before = repacks();
  // A glyph borrowed from the default font's face is still stored in this font's atlas, so all
  // glyphs of a text in this font share one texture.
  const Glyph glyph = m_atlas->Add(key, FaceFor(character).Paint(character, pixelSize, style));
  // The count is compared across Add to learn whether this glyph caused a repack. A font already
  // waiting isn't listed twice.
  if (repacks() != before && std::ranges::count(Repacked(), Weak<Font>(this)) == 0) Repacked().emplace_back(this);
  return glyph;
}

SizedFont& Font::AtSize(int pixelSize, FontStyle style) {
  // With character 0 the upper half is empty, so only size and style remain and the key fits an
  // int.
  const int key = static_cast<int>(GlyphKey(0, pixelSize, style));
  auto kept = std::ranges::find(m_sizes, key, &KeptSize::key);
  if (kept == m_sizes.end()) {
    // The one asked for longest ago makes way.
    if (m_sizes.size() < kKeptSizes) m_sizes.emplace_back();
    // The last entry is either the blank one just added or, when the list is full, the one to
    // replace.
    kept = m_sizes.end() - 1;
    *kept = {key, std::make_unique<SizedFont>(*this, pixelSize, style)};
  }
  // Moves the entry to the front and shifts those before it back by one: asking for c in a, b, c
  // gives c, a, b. The SizedFont itself stays where it is on the heap, so the returned reference
  // holds until its entry is replaced or Dismantle runs.
  std::rotate(m_sizes.begin(), kept, kept + 1);
  return *m_sizes.front().font;
}

std::vector<Ref<Font>> Font::TakeRepacked() {
  std::vector<Ref<Font>> fonts;
  // The exchange empties the shared list as it is taken, so a font is handed out once for each
  // time it was listed; fonts destroyed since then are skipped.
  for (const Weak<Font>& font : std::exchange(Repacked(), {})) {
    if (font) fonts.push_back(font.Lock());
  }
  return fonts;
}

// A character that neither face has also gets the default font's face, so callers always receive
// one to paint with.
FontFace& Font::FaceFor(char32_t character) { return m_face->Has(character) ? *m_face : *defaultFont()->m_face; }

void Font::Dismantle() {
  // Replaced by a new atlas rather than set to null, because texture, repacks and GetGlyph
  // dereference it without a check.
  m_atlas = std::make_unique<GlyphAtlas>();
  m_sizes.clear();
}

}  // namespace Engine
