#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/controls/graphics/vertex_builder.h"
#include "engine/controls/text/font.h"

namespace Engine {

class TextLayout;
struct TextLayoutStorage;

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

/// The colour that a colour tag of rich text names: "#" and 3, 4, 6 or 8 hexadecimal digits (red, green, blue and
/// perhaps alpha, with one digit each or two), or one of the known colour names in any case. None for anything else,
/// and a tag with such a value is shown as text. What writes colours into rich text asks this rather than keep a rule
/// of its own.
std::optional<Color32> ParseRichTextColor(std::string_view value);

/// The size that a size tag of rich text names, and the size or width of a box: a finite number, not below zero,
/// perhaps in quotes. None for anything else, and a tag with such a value is shown as text. What writes sizes into rich
/// text asks this, as it does `ParseRichTextColor`.
std::optional<float> ParseRichTextSize(std::string_view value);

/// A "<" that rich text shows as text whatever follows it. The mark-up has no escape, but reads a tag only where its
/// name follows the "<" at once; a zero-width space, which draws nothing, stands between.
inline constexpr std::string_view kRichTextLessThan = "<\u200B";

/// Lays out text. Lines break at blanks, after a hyphen inside a word (a letter or digit before it) and around Chinese
/// characters, but not at U+00A0, before a closing mark (a bracket, a full stop, a comma) or after an opening one; a
/// bracketed word, from an opening mark to its closing one with no blank between, that holds the line's only places
/// to break goes down whole, or, when it starts the line, the line breaks where it is full; a word that is too long
/// for a line breaks anywhere but before a closing mark. Rich text knows <b>, <i>, <color=#rrggbb>,
/// <size=20> and the empty box <quad size=20 width=1.5 />, whose width is a factor. Sizes, and the widths of boxes, are
/// held to `Font::MaxPixelSize` pixels.
///
/// A generator keeps the lines of its last layout: laying out the same text at the same width and style again, as for
/// a preferred height and then the mesh, breaks no line a second time.
class TextGenerator final : public Object {
 public:
  TextGenerator();
  ~TextGenerator() override;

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
  /// Of all lines, at the width of the settings. The lines are kept for the next layout.
  NATIVE float PreferredHeight(std::string_view text, const TextSettings& settings);

 private:
  /// What the kept characters were read with, besides the text.
  struct Reading {
    Color color;
    FontStyle fontStyle;
    bool richText;
    bool operator==(const Reading&) const = default;
  };

  /// At the size that the settings ask for, or the best fit, with the lines below the rectangle left out if they say
  /// so.
  TextLayout BreakLines(std::string_view text, const TextSettings& settings);
  int FindBestSize(std::string_view text, const TextSettings& settings);
  /// The kept layout with the text's characters in it, read again only if the text or its reading changed.
  TextLayout Read(std::string_view text, const TextSettings& settings);
  /// The same, broken into lines at that size, again only if the lines would change.
  TextLayout Arrange(std::string_view text, const TextSettings& settings, int fontSize);

  const std::unique_ptr<TextLayoutStorage> m_kept;
  std::string m_keptText;
  std::optional<Reading> m_keptReading;

  std::vector<UiVertex> m_vertices;
  std::vector<CaretStop> m_caretStops;
  std::vector<TextLine> m_lines;
  int m_lineCount = 0;
  int m_fontSizeUsed = 0;
};

}  // namespace Engine
