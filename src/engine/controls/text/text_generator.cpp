#include "engine/controls/text/text_generator.h"

#include "engine/controls/internal/text_layout.h"

namespace Engine {

void TextGenerator::Populate(std::string_view text, const TextSettings& settings) {
  TextLayout layout(text, settings);
  BreakLines(layout, settings);
  layout.MakeQuads(m_vertices);
}

void TextGenerator::PopulateCarets(std::string_view text, const TextSettings& settings) {
  TextLayout layout(text, settings);
  BreakLines(layout, settings);
  layout.MakeCarets(m_caretStops, m_lines);
}

void TextGenerator::BreakLines(TextLayout& layout, const TextSettings& settings) {
  const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
  m_fontSizeUsed = settings.bestFit ? layout.FindBestSize(wrap) : settings.fontSize;
  layout.Arrange(m_fontSizeUsed, wrap);
  if (settings.verticalOverflow == VerticalWrapMode::Truncate) layout.Truncate();
  m_lineCount = layout.lineCount();
}

int TextGenerator::CountQuads(std::string_view text, const TextSettings& settings) {
  return TextLayout(text, settings).QuadCount();
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextSettings& settings) {
  TextLayout layout(text, settings);
  layout.Arrange(settings.fontSize, false);
  return layout.size().x;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextSettings& settings) {
  TextLayout layout(text, settings);
  layout.Arrange(settings.fontSize, settings.horizontalOverflow == HorizontalWrapMode::Wrap);
  return layout.size().y;
}

}  // namespace Engine
