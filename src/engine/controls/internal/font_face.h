#pragma once

#include <unordered_map>

#include "engine/controls/text/font.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace Engine {

/// Coverage in rows from the top down. It lasts until its face paints again.
struct GlyphPicture {
  const uint8_t* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
  /// Of its top left corner, from the pen.
  int left = 0;
  int top = 0;
};

/// One FreeType face. Bold and italic are made from the plain outlines.
class FontFace {
 public:
  explicit FontFace(Bytes file);
  explicit FontFace(const std::string& path);

  bool Has(char32_t character) { return Lookup(character).index != 0; }
  float ascent() const;
  float lineHeight() const;
  float Advance(char32_t character, int pixelSize, FontStyle style);
  /// Empty when the glyph is broken.
  GlyphPicture Paint(char32_t character, int pixelSize, FontStyle style);
  int64_t byteSize() const { return static_cast<int64_t>(m_file.size()); }

 private:
  struct Entry {
    unsigned index;
    /// For a size of 1.
    float advance;
  };
  struct CloseLibrary {
    void operator()(FT_LibraryRec_* library) const;
  };

  FT_LibraryRec_* OpenLibrary();
  const Entry& Lookup(char32_t character);

  Bytes m_file;
  /// Its own, since a library belongs to one thread at a time. Closing it closes the face.
  std::unique_ptr<FT_LibraryRec_, CloseLibrary> m_library;
  FT_FaceRec_* m_face = nullptr;
  int m_pixelSize = 0;
  std::unordered_map<char32_t, Entry> m_entries;
};

}  // namespace Engine
