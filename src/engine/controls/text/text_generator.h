#pragma once

#include "engine/controls/graphics/vertex_builder.h"
#include "engine/controls/text/font.h"

namespace Engine {

class TextLayout;

// clang-format off
enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft,    MiddleCenter, MiddleRight,
  LowerLeft,     LowerCenter, LowerRight,
};
// clang-format on

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

/// `Truncate` drops the lines that do not fit whole, but never the first.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

/// Lengths are units of the canvas.
struct TextSettings {
  /// None is the default font.
  Ref<Font> font;
  Color color = Color::white;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1.f;
  bool richText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool alignByGeometry = false;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  /// The size and pivot of the rectangle that it goes into.
  Vector2 extents;
  Vector2 pivot{0.5f, 0.5f};
  /// Pixels a unit: glyphs are painted at the size they will have on screen.
  float scaleFactor = 1.f;
};

/// A place where a caret can stand: before a character of the text as it was read, tags left out, or after the last.
struct NATIVE CaretStop {
  /// The top of its line, in units from the pivot.
  Vector2 position;
  int line = 0;
};

struct NATIVE TextLine {
  /// In units from the pivot.
  float top = 0.f;
  float height = 0.f;
};

/// Lays out text. Lines break at blanks, after hyphens and around Chinese characters, but not at U+00A0; a word that is
/// too long for a line breaks anywhere. Rich text knows <b>, <i>, <color=#rrggbb>, <size=20> and the empty box
/// <quad size=20 width=1.5 />, whose width is a factor.
class TextGenerator final : public Object {
 public:
  void Populate(std::string_view text, const TextSettings& settings);

  /// One quad for each character and box, and none for spaces, tabs, line ends and other tags. The corners are upper
  /// left, upper right, lower right and lower left, in units from the pivot.
  PROPERTY const std::vector<UiVertex>& vertices() const { return m_vertices; }
  PROPERTY int lineCount() const { return m_lineCount; }
  /// What best fit chose, or else the size that was asked for.
  PROPERTY int fontSizeUsed() const { return m_fontSizeUsed; }

  /// Lays it out as `Populate` does, but finds where carets stand in place of making quads. A caret in a line that was
  /// dropped stands at the end of the last line.
  NATIVE void PopulateCarets(std::string_view text, const TextSettings& settings);
  /// One more than the characters read.
  NATIVE const std::vector<CaretStop>& caretStops() const { return m_caretStops; }
  NATIVE const std::vector<TextLine>& lines() const { return m_lines; }

  /// How many quads `Populate` makes of the text when no line is dropped, found without laying it out: only the tags
  /// that the settings read and the characters count.
  static int CountQuads(std::string_view text, const TextSettings& settings);
  /// Without wrapping.
  static float GetPreferredWidth(std::string_view text, const TextSettings& settings);
  /// Of all lines, at the width of the settings.
  static float GetPreferredHeight(std::string_view text, const TextSettings& settings);

 private:
  /// At the size that the settings ask for, or the best fit.
  void BreakLines(TextLayout& layout, const TextSettings& settings);

  std::vector<UiVertex> m_vertices;
  std::vector<CaretStop> m_caretStops;
  std::vector<TextLine> m_lines;
  int m_lineCount = 0;
  int m_fontSizeUsed = 0;
};

}  // namespace Engine
