#pragma once

#include <string>

#include "engine/controls/text_input/input_field.h"

namespace Engine {

/// Decides, a character at a time, what a field takes at one place of its text. It remembers what it took, so that a
/// long paste costs one pass.
class CharacterFilter {
 public:
  /// The text around the place: `before` ends at it and `after` starts there.
  CharacterFilter(ContentType type, LineType lines, std::u32string_view before, std::u32string_view after);

  /// What goes in for the character, or 0 for nothing. It is taken to have gone in.
  char32_t Take(char32_t character);

 private:
  char32_t Check(char32_t character) const;
  char32_t CheckName(char32_t character) const;

  ContentType m_type;
  bool m_takesNewLines;
  char32_t m_last;
  char32_t m_next;
  bool m_atStart;
  bool m_hasMinus;
  bool m_hasPoint;
  bool m_hasAt;
  bool m_hasApostrophe;
};

/// Line ends of every kind as one LF.
std::u32string JoinLineEnds(std::u32string_view text);

}  // namespace Engine
