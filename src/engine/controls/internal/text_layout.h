#pragma once

#include "engine/controls/internal/rich_text.h"

namespace Engine {

/// One text on its way from characters to quads. It works in pixels. Its memory is shared, so only one may exist at a
/// time.
class TextLayout {
 public:
  TextLayout(std::string_view text, const TextSettings& settings);

  /// Breaks it into lines at that font size.
  void Arrange(int fontSize, bool wrap);
  /// The largest size that the settings allow at which all of it fits, or else the smallest.
  int FindBestSize(bool wrap);
  /// Drops the lines below the rectangle.
  void Truncate();

  int lineCount() const { return static_cast<int>(m_lines.size()); }
  /// The quads that `MakeQuads` makes of every line, whatever the lines are: one a character but blanks and line ends.
  int QuadCount() const;
  /// In units.
  Vector2 size() const { return PixelSize() / m_scale; }
  void MakeQuads(std::vector<UiVertex>& vertices);
  void MakeCarets(std::vector<CaretStop>& stops, std::vector<TextLine>& lines) const;

 private:
  struct Line {
    size_t begin;
    size_t end;
    float width;
    /// Down from the top of the text.
    float top;
    float baseline;
    float bottom;
  };
  struct Scratch;
  static Scratch& SharedScratch();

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
  int m_fontSize = 0;
  float m_nextTop = 0.f;
};

}  // namespace Engine
