#include "engine/controls/internal/text_layout.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "engine/controls/internal/sized_font.h"

namespace Engine {
namespace {

constexpr char32_t kNoBreakSpace = U'\u00A0';
constexpr int kSpacesPerTab = 4;
/// A rectangle that was given the preferred size must hold the text in spite of rounding.
constexpr float kSlack = 0.05f;
/// The atlas can grow twice, and be emptied once more.
constexpr int kMaxAttempts = 4;

bool IsBlank(char32_t code) { return code == U' ' || code == U'\t'; }

/// Chinese, Japanese and Korean with their punctuation, and placeholders.
bool StandsAlone(char32_t code) {
  return (code >= 0x2E80 && code <= 0xD7FF) || (code >= 0xF900 && code <= 0xFAFF) ||
         (code >= 0xFE30 && code <= 0xFFEF) || code >= 0x1F000;
}

/// Whether a character may be one of the marks below. Most of a text is letters, digits, blanks and Chinese
/// characters, which are told by their range alone instead of by a search of each list of marks.
bool MayBeMark(char32_t code) {
  if (code < 0x80)
    return code > U' ' && !((code >= U'0' && code <= U'9') || ((code | 0x20) >= U'a' && (code | 0x20) <= U'z'));
  return (code >= 0x2018 && code <= 0x201D) || (code >= 0x3001 && code <= 0x3011) || (code >= 0xFF01 && code <= 0xFF5D);
}

/// Marks that close what went before, or end a clause: a line never starts with one.
bool Closes(char32_t code) {
  static constexpr std::u32string_view kClosing =
      U")]}.,;:!?\u201D\u2019\u3001\u3002\u3009\u300B\u300D\u300F\u3011"
      U"\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D";
  return MayBeMark(code) && kClosing.find(code) != std::u32string_view::npos;
}

/// Marks that open what follows: a line never ends with one.
bool Opens(char32_t code) {
  static constexpr std::u32string_view kOpening = U"([{\u201C\u2018\u3008\u300A\u300C\u300E\u3010\uFF08\uFF3B\uFF5B";
  return MayBeMark(code) && kOpening.find(code) != std::u32string_view::npos;
}

/// The closing marks of brackets and quotes, which end a bracketed word.
bool ClosesBracket(char32_t code) {
  static constexpr std::u32string_view kClosing = U")]}\u201D\u2019\u3009\u300B\u300D\u300F\u3011\uFF09\uFF3D\uFF5D";
  return MayBeMark(code) && kClosing.find(code) != std::u32string_view::npos;
}

/// Latin digits and letters, and the letters of other alphabets: what a hyphen joins inside a word. Punctuation and
/// symbols of Latin-1 and of the general punctuation block are neither.
bool IsLetterOrDigit(char32_t code) {
  if (code < 0x80) return (code >= U'0' && code <= U'9') || ((code | 0x20) >= U'a' && (code | 0x20) <= U'z');
  if (code < 0xC0) return false;
  return code != 0xD7 && code != 0xF7 && !(code >= 0x2000 && code <= 0x206F) && !StandsAlone(code);
}

/// What the breaking of a line asks of a character, found once for each: it is asked as the character itself, as the
/// one before the next, and as the one before that.
enum Kind : uint8_t {
  kBlank = 1,
  kUnbreakable = 2,  // a no-break space
  kHyphen = 4,
  kClosing = 8,
  kOpening = 16,
  kClosingBracket = 32,
  kAlone = 64,
  kLetterOrDigit = 128,
};

uint8_t KindOf(char32_t code) {
  if (code < 0x80 && ((code >= U'0' && code <= U'9') || ((code | 0x20) >= U'a' && (code | 0x20) <= U'z')))
    return kLetterOrDigit;
  uint8_t kind = (IsBlank(code) ? kBlank : 0) | (code == kNoBreakSpace ? kUnbreakable : 0) |
                 (code == U'-' ? kHyphen : 0) | (StandsAlone(code) ? kAlone : 0) |
                 (IsLetterOrDigit(code) ? kLetterOrDigit : 0);
  if (MayBeMark(code))
    kind |= (Closes(code) ? kClosing : 0) | (Opens(code) ? kOpening : 0) | (ClosesBracket(code) ? kClosingBracket : 0);
  return kind;
}

/// Whether a line may break between `before` and `after`, given by their kinds; `first` is the kind of the character
/// before `before`, or of 0 at the text's start. A hyphen breaks the line after it only inside a word, as in
/// "well-known": one that begins a word, as an option's "-D" or a minus sign, stays with what follows it.
bool MayBreakBetween(uint8_t first, uint8_t before, uint8_t after) {
  if (after & kBlank) return false;
  if (before & kBlank) return true;
  if (((before | after) & kUnbreakable) || (after & kClosing) || (before & kOpening)) return false;
  if (before & kHyphen) return first & kLetterOrDigit;
  return (before | after) & kAlone;
}

/// 0 at the left or the top, 1 at the right or the bottom.
Vector2 SharesOf(TextAnchor anchor) {
  const int index = std::clamp(static_cast<int>(anchor), 0, 8);
  return Vector2(index % 3, index / 3) * 0.5f;
}

/// From the least to the greatest coordinate.
std::pair<float, float> RangeOf(std::span<const UiVertex> vertices, int axis) {
  const auto [low, high] = std::ranges::minmax(vertices, {}, [axis](const UiVertex& at) { return at.position[axis]; });
  return {low.position[axis], high.position[axis]};
}

}  // namespace

TextLayout::Storage& TextLayout::SharedStorage() {
  static auto& storage = *new Storage;
  return storage;
}

TextLayout::TextLayout(std::string_view text, const TextSettings& settings) : TextLayout(settings, SharedStorage()) {
  Read(text);
}

TextLayout::TextLayout(const TextSettings& settings, Storage& storage)
    : m_settings(settings),
      m_font(settings.font ? settings.font : Font::defaultFont()),
      m_scale(settings.scaleFactor > 0.f ? settings.scaleFactor : 1.f),
      m_area(-Vector2::Scale(settings.extents, settings.pivot) * m_scale, settings.extents * m_scale),
      m_characters(storage.characters),
      m_lines(storage.lines),
      m_breaking(storage.breaking),
      m_shownLines(storage.lines.size()) {}

void TextLayout::Read(std::string_view text) {
  ReadStyledText(text, m_settings, m_characters);
  m_lines.clear();
  m_breaking = {};
  m_shownLines = 0;
}

int TextLayout::QuadCount() const {
  return static_cast<int>(std::ranges::count_if(m_characters, [](const StyledCharacter& character) {
    return character.code != U'\n' && !IsBlank(character.code);
  }));
}

void TextLayout::Arrange(int fontSize, bool wrap) {
  const Storage::Breaking breaking{m_font->instanceId(), m_scale, m_area.width, m_settings.lineSpacing, fontSize, wrap};
  if (m_breaking != breaking) {
    m_breaking = breaking;
    m_lines.clear();
    m_nextTop = 0.f;
    const float maxWidth = wrap ? m_area.width + kSlack : Math::Infinity;
    Sizes sizes(*this);
    for (size_t begin = 0; begin <= m_characters.size();) begin = BreakLine(begin, maxWidth, sizes);
  }
  m_shownLines = m_lines.size();
}

int TextLayout::FindBestSize(bool wrap) {
  int fits = std::clamp(m_settings.minSize, 1, Font::MaxPixelSize);
  int tooLarge = std::clamp(m_settings.maxSize, fits, Font::MaxPixelSize) + 1;
  while (tooLarge - fits > 1) {
    const int middle = (fits + tooLarge) / 2;
    Arrange(middle, wrap);
    const Vector2 needed = PixelSize();
    (needed.x <= m_area.width + kSlack && needed.y <= m_area.height + kSlack ? fits : tooLarge) = middle;
  }
  return fits;
}

void TextLayout::Truncate() {
  while (m_shownLines > 1 && m_lines[m_shownLines - 1].bottom > m_area.height + kSlack) --m_shownLines;
}

int TextLayout::PixelSizeOf(float size) const {
  return std::clamp(Math::RoundToInt((size > 0.f ? size : m_breaking.fontSize) * m_scale), 1, Font::MaxPixelSize);
}

SizedFont& TextLayout::Sizes::Resolve(const StyledCharacter& character) {
  m_size = character.size;
  m_style = character.style;
  m_font = &m_layout.m_font->AtSize(m_layout.PixelSizeOf(m_size), m_style);
  return *m_font;
}

inline float TextLayout::AdvanceOf(const StyledCharacter& character, Sizes& sizes) const {
  // A box is held to the largest size of text across as well as up, whatever factor its tag gave.
  if (character.code == StyledCharacter::kPlaceholder)
    return Math::Round(
        std::min(PixelSizeOf(character.size) * character.aspect, static_cast<float>(Font::MaxPixelSize)));
  SizedFont& font = sizes.For(character);
  return character.code == U'\t' ? kSpacesPerTab * font.Advance(U' ') : font.Advance(character.code);
}

size_t TextLayout::BreakLine(size_t begin, float maxWidth, Sizes& sizes) {
  // Blanks at a break hang over the edge, and are no part of the line's width.
  float width = 0.f, inkWidth = 0.f, widthAtBreak = 0.f;
  size_t lastBreak = begin, at = begin;
  // A bracketed word, from an opening mark to its closing one with no blank between, is not broken inside when the
  // line has no other place to break: it goes down whole, its opening mark with it, or, when it starts the line, the
  // line breaks where it is full. `opened` is where the word that is open now starts, `before` the last break before
  // it, and `wordAtBreak` the start of the word that the last break would split, when the line has no other.
  constexpr size_t kNone = static_cast<size_t>(-1);
  size_t opened = kNone, before = begin, wordAtBreak = kNone;
  // The kinds of the character before this one and of the one before that.
  uint8_t kindBefore = KindOf(begin >= 1 ? m_characters[begin - 1].code : U'\0'), kindFirst = 0, kind = 0;
  for (; at < m_characters.size() && m_characters[at].code != U'\n'; ++at, kindFirst = kindBefore, kindBefore = kind) {
    kind = KindOf(m_characters[at].code);
    if (at > begin && MayBreakBetween(kindFirst, kindBefore, kind)) {
      lastBreak = at, widthAtBreak = inkWidth;
      wordAtBreak = opened != kNone && before == begin ? opened : kNone;
    }
    if (kind & kOpening) {
      opened = at, before = lastBreak;
    } else if (kind & (kClosingBracket | kBlank)) {
      opened = kNone;
    }
    width += AdvanceOf(m_characters[at], sizes);
    if (kind & kBlank) continue;
    if (width > maxWidth && at > begin) {
      if (wordAtBreak != kNone) lastBreak = wordAtBreak, widthAtBreak = WidthOf(begin, wordAtBreak, sizes);
      if (lastBreak == begin) {
        lastBreak = ForcedBreak(begin, at);
        widthAtBreak = lastBreak == at ? inkWidth : WidthOf(begin, lastBreak, sizes);
      }
      AddLine(begin, lastBreak, widthAtBreak, sizes);
      return lastBreak;
    }
    inkWidth = width;
  }
  AddLine(begin, at, width > maxWidth ? inkWidth : width, sizes);
  return at + 1;
}

size_t TextLayout::ForcedBreak(size_t begin, size_t full) const {
  size_t at = full;
  while (at > begin + 1 && Closes(m_characters[at].code)) --at;
  return at;
}

float TextLayout::WidthOf(size_t begin, size_t end, Sizes& sizes) const {
  float width = 0.f;
  for (size_t at = begin; at < end; ++at) width += AdvanceOf(m_characters[at], sizes);
  return width;
}

void TextLayout::AddLine(size_t begin, size_t end, float width, Sizes& sizes) {
  int largest = begin == end ? PixelSizeOf(0.f) : 0, tallestBox = 0;
  for (const StyledCharacter& character : std::span(m_characters).subspan(begin, end - begin)) {
    if (character.code == StyledCharacter::kPlaceholder) {
      tallestBox = std::max(tallestBox, PixelSizeOf(character.size));
    } else {
      largest = std::max(largest, sizes.For(character).pixelSize());
    }
  }
  const float ascent = std::max<float>(Math::Round(m_font->ascent() * largest), tallestBox);
  const float descent = Math::Round((m_font->lineHeight() - m_font->ascent()) * largest);
  m_lines.push_back({begin, end, width, m_nextTop, m_nextTop + ascent, m_nextTop + ascent + descent});
  m_nextTop += Math::Round((ascent + descent) * m_settings.lineSpacing);
}

Vector2 TextLayout::PixelSize() const {
  const std::span<const Line> lines = ShownLines();
  return {std::ranges::max(lines, {}, &Line::width).width, lines.back().bottom};
}

void TextLayout::MakeQuads(std::vector<UiVertex>& vertices) {
  // Aligned by the font's boxes, each line's place is known before its quads are made, and they are made there; aligned
  // by the painted pixels, the quads are moved once they are all made.
  const bool byGeometry = m_settings.alignByGeometry;
  for (int attempt = 0, repacks = -1; attempt < kMaxAttempts && repacks != m_font->repacks(); ++attempt) {
    repacks = m_font->repacks();
    vertices.clear();
    Sizes sizes(*this);
    for (const Line& line : ShownLines()) {
      if (byGeometry) {
        AddLineQuads(line, sizes, std::nullopt, vertices);
        continue;
      }
      AddLineQuads(line, sizes, Placement{Vector2(LineStart(line.width), TextTop()), m_scale}, vertices);
    }
  }
  if (!byGeometry) return;
  AlignVertically(vertices);
  for (UiVertex& vertex : vertices) vertex.position /= m_scale;
}

void TextLayout::MakeCarets(std::vector<CaretStop>& stops, std::vector<TextLine>& lines) const {
  stops.assign(m_characters.size() + 1, {});
  lines.clear();
  const float top = TextTop();
  const std::span<const Line> shown = ShownLines();
  Sizes sizes(*this);
  for (size_t index = 0; index < shown.size(); ++index) {
    const Line& line = shown[index];
    lines.push_back({(top - line.top) / m_scale, (line.bottom - line.top) / m_scale});
    // A line's stops run up to where the next begins: its line end, or the blanks it broke at, are still its own.
    const size_t next = index + 1 < shown.size() ? shown[index + 1].begin : stops.size();
    float pen = LineStart(line.width);
    for (size_t at = line.begin; at < next; ++at) {
      stops[at] = {Vector2(pen, top - line.top) / m_scale, static_cast<int>(index)};
      if (at < line.end) pen += AdvanceOf(m_characters[at], sizes);
    }
  }
}

float TextLayout::LineStart(float width) const {
  return Math::Round(m_area.xMin() + (m_area.width - width) * SharesOf(m_settings.alignment).x);
}

float TextLayout::TextTop() const {
  return Math::Round(m_area.yMax() - (m_area.height - ShownLines().back().bottom) * SharesOf(m_settings.alignment).y);
}

void TextLayout::AddLineQuads(const Line& line, Sizes& sizes, const std::optional<Placement>& placement,
                              std::vector<UiVertex>& vertices) {
  const size_t first = vertices.size();
  // Dividing by a scale of 1 changes nothing, and is slow.
  const bool scaled = placement && placement->scale != 1.f;
  const auto corner = [&placement, scaled](float x, float y, Color32 color, float u, float v) -> UiVertex {
    if (!placement) return {{x, y}, color, {u, v}};
    const Vector3 position(x + placement->offset.x, y + placement->offset.y);
    return {scaled ? position / placement->scale : position, color, {u, v}};
  };
  float pen = 0.f;
  for (const StyledCharacter& character : std::span(m_characters).subspan(line.begin, line.end - line.begin)) {
    const float advance = AdvanceOf(character, sizes);
    const Vector2 origin(std::exchange(pen, pen + advance), -line.baseline);
    if (IsBlank(character.code)) continue;
    Glyph glyph;
    int size;
    if (character.code == StyledCharacter::kPlaceholder) {
      size = PixelSizeOf(character.size);
    } else {
      SizedFont& font = sizes.For(character);
      size = font.pixelSize();
      glyph = font.GetGlyph(character.code);
    }
    if (glyph.box.width == 0.f) glyph.box = Rect(0.f, 0.f, advance, size);

    const Rect box(origin + glyph.box.position(), glyph.box.size());
    const Rect& uv = glyph.uv;
    vertices.insert(vertices.end(), {corner(box.xMin(), box.yMax(), character.color, uv.xMin(), uv.yMax()),
                                     corner(box.xMax(), box.yMax(), character.color, uv.xMax(), uv.yMax()),
                                     corner(box.xMax(), box.yMin(), character.color, uv.xMax(), uv.yMin()),
                                     corner(box.xMin(), box.yMin(), character.color, uv.xMin(), uv.yMin())});
  }
  if (placement) return;

  const std::span<UiVertex> added = std::span(vertices).subspan(first);
  if (added.empty()) return;
  const auto [left, right] = RangeOf(added, 0);
  const float shift = HorizontalShift(left, right);
  for (UiVertex& vertex : added) vertex.position.x += shift;
}

float TextLayout::HorizontalShift(float left, float right) const {
  return Math::Round(m_area.xMin() - left + (m_area.width - (right - left)) * SharesOf(m_settings.alignment).x);
}

float TextLayout::VerticalShift(float bottom, float top) const {
  return Math::Round(m_area.yMax() - top - (m_area.height - (top - bottom)) * SharesOf(m_settings.alignment).y);
}

void TextLayout::AlignVertically(std::vector<UiVertex>& vertices) const {
  if (vertices.empty()) return;
  const auto [bottom, top] = RangeOf(vertices, 1);
  const float shift = VerticalShift(bottom, top);
  for (UiVertex& vertex : vertices) vertex.position.y += shift;
}

}  // namespace Engine
