#include "engine/controls/text_input/internal/character_filter.h"

#include "base/text/utf8.h"

namespace Engine {
namespace {

constexpr std::u32string_view kEmailSymbols = U"!#$%&'*+-/=?^_`{|}~";

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool Has(std::u32string_view text, char32_t c) { return text.find(c) != text.npos; }

}  // namespace

CharacterFilter::CharacterFilter(ContentType type, LineType lines, std::u32string_view before,
                                 std::u32string_view after)
    : m_type(type),
      m_takesNewLines(lines == LineType::MultiLineNewline),
      m_last(before.empty() ? 0 : before.back()),
      m_next(after.empty() ? 0 : after.front()),
      m_atStart(before.empty()),
      m_hasMinus(Has(after, U'-')),
      m_hasPoint(Has(before, U'.') || Has(after, U'.')),
      m_hasAt(Has(before, U'@') || Has(after, U'@')),
      m_hasApostrophe(Has(before, U'\'') || Has(after, U'\'')) {}

char32_t CharacterFilter::Take(char32_t character) {
  const char32_t taken = Check(character);
  if (taken == 0) return 0;
  m_last = taken;
  m_atStart = false;
  m_hasMinus = m_hasMinus || taken == U'-';
  m_hasPoint = m_hasPoint || taken == U'.';
  m_hasAt = m_hasAt || taken == U'@';
  m_hasApostrophe = m_hasApostrophe || taken == U'\'';
  return taken;
}

char32_t CharacterFilter::Check(char32_t c) const {
  if (c == U'\n') return m_takesNewLines ? c : 0;
  if ((c < U' ' && c != U'\t') || c == 0x7F) return 0;
  using enum ContentType;
  switch (m_type) {
    case IntegerNumber:
    case DecimalNumber:
      if (IsDigit(c)) return m_atStart && m_next == U'-' ? 0 : c;
      if (c == U'-') return m_atStart && !m_hasMinus ? c : 0;
      return m_type == DecimalNumber && c == U'.' && !m_hasPoint ? c : 0;
    case Pin:
      return IsDigit(c) ? c : 0;
    case Alphanumeric:
      return IsAsciiLetter(c) || IsDigit(c) ? c : 0;
    case Name:
      return CheckName(c);
    case EmailAddress:
      if (IsAsciiLetter(c) || IsDigit(c) || Has(kEmailSymbols, c)) return c;
      if (c == U'@') return m_hasAt ? 0 : c;
      return c == U'.' && m_last != U'.' && m_next != U'.' && !m_atStart ? c : 0;
    default:
      return c;
  }
}

char32_t CharacterFilter::CheckName(char32_t c) const {
  if (Utf8::IsLetter(c)) {
    const bool startsWord = m_atStart || m_last == U' ';
    if (startsWord) return Utf8::ToUpper(c);
    return m_last == U'\'' ? c : Utf8::ToLower(c);
  }
  const bool besideGap = m_last == U' ' || m_last == U'\'' || m_next == U' ' || m_next == U'\'';
  if (c == U'\'') return !m_atStart && !besideGap && !m_hasApostrophe ? c : 0;
  if (c == U' ') return !m_atStart && !besideGap ? c : 0;
  return 0;
}

std::u32string JoinLineEnds(std::u32string_view text) {
  std::u32string joined;
  joined.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    const char32_t c = text[at];
    if (c == U'\r' && at + 1 < text.size() && text[at + 1] == U'\n') continue;
    joined.push_back(c == U'\r' || c == U'\u2028' || c == U'\u2029' ? U'\n' : c);
  }
  return joined;
}

}  // namespace Engine
