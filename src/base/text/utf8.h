#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Characters in UTF-8 text. Nothing here fails on malformed input: each broken sequence reads as U+FFFD.
namespace Utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

/// Reads a character of two bytes or more, or a broken sequence, as `Next` does.
char32_t NextEncoded(std::string_view text, size_t& position);

/// Reads the character at `position`, which must lie inside `text`, and moves `position` past it. ASCII, most of what
/// text holds, is read in place.
inline char32_t Next(std::string_view text, size_t& position) {
  const auto lead = static_cast<unsigned char>(text[position]);
  if (lead >= 0x80) return NextEncoded(text, position);
  ++position;
  return lead;
}
/// Writes a character of two bytes or more, as `Append` does.
void AppendEncoded(std::string& text, char32_t character);

/// A surrogate or a value beyond U+10FFFF is written as U+FFFD. ASCII is written in place, as `Next` reads it.
inline void Append(std::string& text, char32_t character) {
  if (character >= 0x80) return AppendEncoded(text, character);
  text.push_back(static_cast<char>(character));
}

std::u32string Decode(std::string_view text);
std::string Encode(char32_t character);
std::string Encode(std::u32string_view characters);

bool IsValid(std::string_view text);
/// `text` with each broken sequence replaced.
std::string Repair(std::string_view text);

/// The number of characters.
size_t Length(std::string_view text);
/// The number of UTF-16 units: a character beyond U+FFFF counts twice.
size_t Utf16Length(std::string_view text);

std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);
/// One byte a character: its low eight bits, so that only U+0000 to U+00FF come back from `FromLatin1`.
std::string ToLatin1(std::string_view text);
std::string FromLatin1(std::string_view bytes);

/// The longest start of `text` that has at most `count` bytes and ends between two characters.
std::string_view FirstBytes(std::string_view text, size_t count);
/// The first `count` characters, or all there are.
std::string_view FirstCharacters(std::string_view text, size_t count);

/// Unicode's general categories.
enum class Category {
  Unassigned,
  UppercaseLetter,
  LowercaseLetter,
  TitlecaseLetter,
  ModifierLetter,
  OtherLetter,
  NonSpacingMark,
  SpacingMark,
  EnclosingMark,
  DecimalDigit,
  LetterNumber,
  OtherNumber,
  ConnectorPunctuation,
  DashPunctuation,
  OpenPunctuation,
  ClosePunctuation,
  InitialQuote,
  FinalQuote,
  OtherPunctuation,
  MathSymbol,
  CurrencySymbol,
  ModifierSymbol,
  OtherSymbol,
  SpaceSeparator,
  LineSeparator,
  ParagraphSeparator,
  Control,
  Format,
  Surrogate,
  PrivateUse,
};

Category CategoryOf(char32_t character);
bool IsLetter(char32_t character);
bool IsPunctuation(char32_t character);
bool IsWhiteSpace(char32_t character);
char32_t ToLower(char32_t character);
char32_t ToUpper(char32_t character);

}  // namespace Utf8
