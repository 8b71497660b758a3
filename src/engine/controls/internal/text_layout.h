#pragma once

#include <span>

#include "engine/controls/internal/rich_text.h"

namespace Engine {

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

  int PixelSizeOf(float size) const;
  float AdvanceOf(const StyledCharacter& character) const;
  /// Adds the line that starts there, and gives the start of the next.
  size_t BreakLine(size_t begin, float maxWidth);
  void AddLine(size_t begin, size_t end, float width);
  Vector2 PixelSize() const;
  void AddLineQuads(const Line& line, std::vector<UiVertex>& vertices);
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
