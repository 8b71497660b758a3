#pragma once

#include <optional>
#include <span>

#include "engine/controls/internal/rich_text.h"

namespace Engine {

class SizedFont;

/// One text's characters, and its lines as last arranged, in pixels.
struct TextLayoutStorage {
  struct Line {
    size_t begin;
    size_t end;
    float width;
    /// Down from the top of the text.
    float top;
    float baseline;
    float bottom;
  };

  /// What the lines were arranged with, besides the characters: arranging them so again breaks no line.
  struct Breaking {
    /// The font's instance id, which is never reused; 0 while the characters are not arranged.
    int64_t font = 0;
    float scale = 0.f;
    float width = 0.f;
    float lineSpacing = 0.f;
    int fontSize = 0;
    bool wrap = false;
    bool operator==(const Breaking&) const = default;
  };

  std::vector<StyledCharacter> characters;
  std::vector<Line> lines;
  Breaking breaking;
};

/// One text on its way from characters to quads. It works in pixels, on characters and lines kept in a storage that
/// outlives it: a later layout of the same text can take them up where this one left them.
class TextLayout {
 public:
  using Storage = TextLayoutStorage;
  using Line = TextLayoutStorage::Line;

  /// Reads the text into storage that all such layouts share, so only one may exist at a time.
  TextLayout(std::string_view text, const TextSettings& settings);
  /// Takes up what `storage` holds, as read and arranged before; the settings give the rectangle, the font and the
  /// alignment.
  TextLayout(const TextSettings& settings, Storage& storage);

  /// Reads the text into the storage.
  void Read(std::string_view text);
  /// Breaks it into lines at that font size, unless the storage holds them broken so already.
  void Arrange(int fontSize, bool wrap);
  /// The largest size that the settings allow at which all of it fits, or else the smallest.
  int FindBestSize(bool wrap);
  /// Leaves out the lines below the rectangle. The storage keeps them.
  void Truncate();

  /// Those shown.
  int lineCount() const { return static_cast<int>(m_shownLines); }
  /// The quads that `MakeQuads` makes of every line, whatever the lines are: one a character but blanks and line ends.
  int QuadCount() const;
  /// In units.
  Vector2 size() const { return PixelSize() / m_scale; }
  void MakeQuads(std::vector<UiVertex>& vertices);
  void MakeCarets(std::vector<CaretStop>& stops, std::vector<TextLine>& lines) const;

 private:
  static Storage& SharedStorage();
  std::span<const Line> ShownLines() const { return std::span(m_lines).first(m_shownLines); }

  /// The font at the pixel size and style of each character, found once for each run of characters alike. It holds one
  /// at a time, as the font wants.
  class Sizes {
   public:
    explicit Sizes(const TextLayout& layout) : m_layout(layout) {}
    SizedFont& For(const StyledCharacter& character) {
      return m_font && character.size == m_size && character.style == m_style ? *m_font : Resolve(character);
    }

   private:
    SizedFont& Resolve(const StyledCharacter& character);

    const TextLayout& m_layout;
    SizedFont* m_font = nullptr;
    float m_size = 0.f;
    FontStyle m_style = FontStyle::Normal;
  };

  int PixelSizeOf(float size) const;
  float AdvanceOf(const StyledCharacter& character, Sizes& sizes) const;
  /// Adds the line that starts there, and gives the start of the next.
  size_t BreakLine(size_t begin, float maxWidth, Sizes& sizes);
  /// Where a line with no place to break breaks once the character at `full` no longer fits: before it, or, when it
  /// is a closing mark, before the character that the mark follows, so that no line starts with one.
  size_t ForcedBreak(size_t begin, size_t full) const;
  float WidthOf(size_t begin, size_t end, Sizes& sizes) const;
  void AddLine(size_t begin, size_t end, float width, Sizes& sizes);
  Vector2 PixelSize() const;
  /// Where quads go as they are made: moved by the offset, then divided by the scale.
  struct Placement {
    Vector2 offset;
    float scale;
  };
  /// Without a placement, a line's quads are in pixels from the top of the text, moved across by their painted pixels.
  void AddLineQuads(const Line& line, Sizes& sizes, const std::optional<Placement>& placement,
                    std::vector<UiVertex>& vertices);
  /// How far a line or a text with those extents is moved to be aligned in the area.
  float HorizontalShift(float left, float right) const;
  float VerticalShift(float bottom, float top) const;
  /// By their painted pixels.
  void AlignVertically(std::vector<UiVertex>& vertices) const;
  /// Where a line of that width starts, and how far the top of the text is from the top of the area, for boxes.
  float LineStart(float width) const;
  float TextTop() const;

  const TextSettings& m_settings;
  const Ref<Font> m_font;
  const float m_scale;
  const Rect m_area;
  std::vector<StyledCharacter>& m_characters;
  std::vector<Line>& m_lines;
  Storage::Breaking& m_breaking;
  size_t m_shownLines;
  float m_nextTop = 0.f;
};

}  // namespace Engine
