/*
 * Each question about a text passes through a `TextLayout`, which reads characters, breaks them
 * into lines and makes quads or caret stops. The member functions lend it `m_kept`, so work is
 * reused from one call to the next, while the static ones use a layout of their own and keep
 * nothing.
 */
#include "engine/controls/text/text_generator.h"

#include "engine/controls/internal/text_layout.h"

namespace Engine {
namespace {

bool Wraps(const TextSettings& settings) { return settings.horizontalOverflow == HorizontalWrapMode::Wrap; }

}  // namespace

TextGenerator::TextGenerator() : m_kept(std::make_unique<TextLayoutStorage>()) {}

TextGenerator::~TextGenerator() = default;

void TextGenerator::Populate(std::string_view text, const TextSettings& settings) {
  BreakLines(text, settings).MakeQuads(m_vertices);
}

void TextGenerator::PopulateCarets(std::string_view text, const TextSettings& settings) {
  BreakLines(text, settings).MakeCarets(m_caretStops, m_lines);
}

float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& settings) {
  // Measured at `fontSize` even when best fit is on, and before any line is dropped.
  return Arrange(text, settings, settings.fontSize).size().y;
}

TextLayout TextGenerator::BreakLines(std::string_view text, const TextSettings& settings) {
  // The size must be settled first, since lines break differently at each size. Dropping lines
  // comes last, and `lineCount` then counts only those left.
  m_fontSizeUsed = settings.bestFit ? FindBestSize(text, settings) : settings.fontSize;
  TextLayout layout = Arrange(text, settings, m_fontSizeUsed);
  if (settings.verticalOverflow == VerticalWrapMode::Truncate) layout.Truncate();
  m_lineCount = layout.lineCount();
  return layout;
}

int TextGenerator::FindBestSize(std::string_view text, const TextSettings& settings) {
  return Read(text, settings).FindBestSize(Wraps(settings));
}

TextLayout TextGenerator::Read(std::string_view text, const TextSettings& settings) {
  TextLayout layout(settings, *m_kept);
  const Reading reading{settings.color, settings.fontStyle, settings.richText};
  // Before the first call `m_keptReading` is empty and so differs from any reading. Size and width
  // are not compared here, because they change the lines and not the characters.
  if (m_keptReading != reading || m_keptText != text) {
    layout.Read(text);
    m_keptText.assign(text);
    m_keptReading = reading;
  }
  return layout;
}

TextLayout TextGenerator::Arrange(std::string_view text, const TextSettings& settings, int fontSize) {
  TextLayout layout = Read(text, settings);
  layout.Arrange(fontSize, Wraps(settings));
  return layout;
}

int TextGenerator::CountQuads(std::string_view text, const TextSettings& settings) {
  return TextLayout(text, settings).QuadCount();
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextSettings& settings) {
  TextLayout layout(text, settings);
  layout.Arrange(settings.fontSize, false);
  return layout.size().x;
}

}  // namespace Engine
