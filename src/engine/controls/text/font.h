#pragma once

#include <memory>
#include <vector>

#include "base/event.h"
#include "base/list.h"
#include "base/math/geometry.h"
#include "engine/scene/asset.h"

namespace Engine {

class FontFace;
class GlyphAtlas;
class SizedFont;
class Texture;

enum class FLAGS FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

struct NATIVE Glyph {
  /// In pixels from the pen on the baseline.
  Rect box;
  Rect uv;
};

/// A typeface, and the texture that its glyphs are painted into as they are needed. Characters that it lacks come from
/// the default font. It may be made on any thread and is then used on the main one.
class Font : public Asset {
 public:
  /// Glyphs are painted no larger than this many pixels.
  static constexpr int MaxPixelSize = 500;

  /// From a TrueType or OpenType file. Throws `FormatError`.
  explicit Font(Bytes file);
  NATIVE explicit Font(std::unique_ptr<FontFace> face);
  ~Font() override;

  /// Has Chinese glyphs. Throws `IoError` when it is not installed.
  PROPERTY static Ref<Font> defaultFont();
  /// The file that it is read from: the one that the release ships, else the installed one.
  NATIVE static std::string defaultFontPath();
  /// A full texture is emptied, and may grow. This fires before the next draw, and meshes that were made of the font
  /// must then be made again; labels do that by themselves.
  PROPERTY static Event<void(const Ref<Font>&)>& textureRebuilt();

  /// White, with the glyphs in its alpha. It is transparent at (0, 0).
  PROPERTY Ref<Texture> texture();
  bool HasCharacter(char32_t character) const;

  /// For a size of 1.
  PROPERTY float ascent() const;
  PROPERTY float lineHeight() const;
  /// In whole pixels. It paints nothing.
  NATIVE float Advance(char32_t character, int pixelSize, FontStyle style);
  /// Paints it if need be. That can empty the texture, which raises `repacks` and spoils earlier answers.
  NATIVE Glyph GetGlyph(char32_t character, int pixelSize, FontStyle style);
  NATIVE int repacks() const;
  /// The same answers at one size and style, kept for the characters asked for. Only the few sizes and styles asked
  /// for last are kept, so that a text fitted to its box by trying size after size holds little: a caller holds the
  /// answer only until it asks for another.
  NATIVE SizedFont& AtSize(int pixelSize, FontStyle style);

  int64_t byteSize() const override;

 private:
  friend class CanvasSystem;
  friend class SizedFont;

  /// The fonts whose texture was emptied since the last call.
  static std::vector<Ref<Font>> TakeRepacked();
  static uint64_t GlyphKey(char32_t character, int pixelSize, FontStyle style);
  FontFace& FaceFor(char32_t character);
  void Dismantle() override;

  static constexpr size_t kKeptSizes = 16;
  struct KeptSize {
    int key;
    std::unique_ptr<SizedFont> font;
  };

  std::unique_ptr<FontFace> m_face;
  std::unique_ptr<GlyphAtlas> m_atlas;
  /// The latest asked for first.
  std::vector<KeptSize> m_sizes;
};

}  // namespace Engine
