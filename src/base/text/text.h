#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Helpers for UTF-8 text. They work on bytes, know only ASCII case and blanks, and never consult the locale.
namespace Text {

inline constexpr std::string_view kBlanks = " \t\n\v\f\r";

enum class Empty { Keep, Skip };

/// The pieces between separators. With `Empty::Keep` there is always one piece more than there are separators.
std::vector<std::string> Split(std::string_view text, char separator, Empty empty = Empty::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator, Empty empty = Empty::Keep);
/// Splits at every byte that occurs in `separators`.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, Empty empty = Empty::Keep);
/// Lines end at LF, CR or CR LF. A final line end starts no further line.
std::vector<std::string> SplitLines(std::string_view text);

template <typename Range>
std::string Join(const Range& pieces, std::string_view separator) {
  std::string joined;
  std::string_view before;
  for (const auto& piece : pieces) {
    joined.append(before).append(piece);
    before = separator;
  }
  return joined;
}

// These return views into `text`.
std::string_view Trim(std::string_view text, std::string_view bytes = kBlanks);
std::string_view TrimStart(std::string_view text, std::string_view bytes = kBlanks);
std::string_view TrimEnd(std::string_view text, std::string_view bytes = kBlanks);
std::string_view StripByteOrderMark(std::string_view text);

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

/// Negative, zero or positive as `a` sorts before, with or after `b`.
int CompareIgnoreCase(std::string_view a, std::string_view b);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

/// Replaces every occurrence, left to right. An empty `from` matches nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

enum class Case { Lower, Upper };

/// Two digits a byte, with nothing between them.
std::string ToHex(std::span<const uint8_t> bytes, Case letters = Case::Lower);
/// Nothing for an odd length or anything but hexadecimal digits.
std::optional<std::vector<uint8_t>> FromHex(std::string_view digits);
/// 0 to 15, or -1.
constexpr int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  c = ToLower(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The same memory, seen the other way.
inline std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace Text
