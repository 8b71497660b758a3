#pragma once

#include "engine/controls/text/text_generator.h"

namespace Engine {

/// One character, or one placeholder, with what the tags around it say.
struct StyledCharacter {
  static constexpr char32_t kPlaceholder = 0x110000;

  char32_t code;
  Color32 color;
  FontStyle style;
  /// 0 is the text's own.
  float size = 0.f;
  /// A placeholder's width for each unit of its height.
  float aspect = 1.f;
};

/// Every kind of line end becomes one LF. A tag that is unknown, malformed or closes nothing stays as text; one that is
/// never closed lasts to the end.
void ReadStyledText(std::string_view text, const TextSettings& settings, std::vector<StyledCharacter>& characters);

}  // namespace Engine
