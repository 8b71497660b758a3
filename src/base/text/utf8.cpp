#include "base/text/utf8.h"

#include <utf8proc.h>

#include <cstdint>
#include <cstring>

namespace Utf8 {
namespace {

constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;

bool IsHighSurrogate(char32_t unit) { return (unit & ~0x3FFu) == kHighSurrogates; }
bool IsLowSurrogate(char32_t unit) { return (unit & ~0x3FFu) == kLowSurrogates; }

template <typename Visit>
void ForEach(std::string_view text, Visit visit) {
  for (size_t position = 0; position < text.size();) visit(Next(text, position));
}

bool InCategories(char32_t character, Category first, Category last) {
  const Category category = CategoryOf(character);
  return category >= first && category <= last;
}

}  // namespace

char32_t NextEncoded(std::string_view text, size_t& position) {
  const uint8_t lead = text[position++];
  if (lead < 0xC2 || lead > 0xF4) return kReplacement;

  // The range of the second byte rules out overlong forms, surrogates and values beyond U+10FFFF.
  uint8_t lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  uint8_t highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  char32_t character = lead & (0x3F >> following);
  for (int i = 0; i < following; ++i, ++position) {
    if (position == text.size()) return kReplacement;
    const uint8_t byte = text[position];
    if (byte < lowest || byte > highest) return kReplacement;
    character = character << 6 | (byte & 0x3F);
    lowest = 0x80;
    highest = 0xBF;
  }
  return character;
}

void AppendEncoded(std::string& text, char32_t character) {
  if (character > kLastCharacter || IsHighSurrogate(character) || IsLowSurrogate(character)) character = kReplacement;
  utf8proc_uint8_t bytes[4];
  const auto count = utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes);
  text.append(reinterpret_cast<const char*>(bytes), count);
}

std::u32string Decode(std::string_view text) {
  std::u32string characters;
  characters.reserve(text.size());
  ForEach(text, [&](char32_t character) { characters += character; });
  return characters;
}

std::string Encode(char32_t character) { return Encode(std::u32string_view(&character, 1)); }

std::string Encode(std::u32string_view characters) {
  std::string text;
  text.reserve(characters.size());
  for (char32_t character : characters) Append(text, character);
  return text;
}

bool IsValid(std::string_view text) {
  for (size_t position = 0; position < text.size();) {
    // Plain ASCII passes eight bytes at a time.
    if (uint64_t word; text.size() - position >= sizeof word) {
      std::memcpy(&word, text.data() + position, sizeof word);
      if ((word & 0x8080808080808080u) == 0) {
        position += sizeof word;
        continue;
      }
    }
    if (static_cast<unsigned char>(text[position]) < 0x80) {
      ++position;
      continue;
    }
    const size_t start = position;
    if (Next(text, position) == kReplacement && text.substr(start, position - start) != "\uFFFD") return false;
  }
  return true;
}

std::string Repair(std::string_view text) { return IsValid(text) ? std::string(text) : Encode(Decode(text)); }

size_t Length(std::string_view text) {
  size_t count = 0;
  ForEach(text, [&](char32_t) { ++count; });
  return count;
}

size_t Utf16Length(std::string_view text) {
  size_t count = 0;
  ForEach(text, [&](char32_t character) { count += character < kFirstPaired ? 1 : 2; });
  return count;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  ForEach(text, [&](char32_t character) {
    if (character < kFirstPaired) {
      units += static_cast<char16_t>(character);
    } else {
      units += static_cast<char16_t>(kHighSurrogates + ((character - kFirstPaired) >> 10));
      units += static_cast<char16_t>(kLowSurrogates + (character & 0x3FF));
    }
  });
  return units;
}

std::string FromUtf16(std::u16string_view units) {
  std::string text;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t character = units[i];
    if (IsHighSurrogate(character) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      character = kFirstPaired + ((character - kHighSurrogates) << 10) + (units[++i] - kLowSurrogates);
    }
    Append(text, character);
  }
  return text;
}

std::string ToLatin1(std::string_view text) {
  std::string bytes;
  ForEach(text, [&](char32_t character) { bytes += static_cast<char>(character); });
  return bytes;
}

std::string FromLatin1(std::string_view bytes) {
  std::string text;
  for (char byte : bytes) Append(text, static_cast<uint8_t>(byte));
  return text;
}

std::string_view FirstBytes(std::string_view text, size_t count) {
  if (text.size() <= count) return text;
  size_t end = 0;
  for (size_t next = 0; next <= count; Next(text, next)) end = next;
  return text.substr(0, end);
}

std::string_view FirstCharacters(std::string_view text, size_t count) {
  size_t end = 0;
  for (; count > 0 && end < text.size(); --count) Next(text, end);
  return text.substr(0, end);
}

Category CategoryOf(char32_t character) {
  static_assert(static_cast<int>(Category::Unassigned) == UTF8PROC_CATEGORY_CN &&
                    static_cast<int>(Category::PrivateUse) == UTF8PROC_CATEGORY_CO,
                "Category follows utf8proc's order");
  return static_cast<Category>(utf8proc_category(static_cast<utf8proc_int32_t>(character)));
}

bool IsLetter(char32_t character) { return InCategories(character, Category::UppercaseLetter, Category::OtherLetter); }

bool IsPunctuation(char32_t character) {
  return InCategories(character, Category::ConnectorPunctuation, Category::OtherPunctuation);
}

bool IsWhiteSpace(char32_t character) {
  constexpr char32_t kNextLine = 0x85;
  return (character >= '\t' && character <= '\r') || character == kNextLine ||
         InCategories(character, Category::SpaceSeparator, Category::ParagraphSeparator);
}

char32_t ToLower(char32_t character) { return utf8proc_tolower(static_cast<utf8proc_int32_t>(character)); }
char32_t ToUpper(char32_t character) { return utf8proc_toupper(static_cast<utf8proc_int32_t>(character)); }

}  // namespace Utf8
