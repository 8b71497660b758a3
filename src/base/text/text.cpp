#include "base/text/text.h"

#include <algorithm>

namespace Text {
namespace {

constexpr size_t kNotFound = std::string_view::npos;

/// `find(from)` gives the position of the next separator, which is `width` bytes long.
template <typename Find>
std::vector<std::string> SplitWith(std::string_view text, size_t width, Empty empty, Find find) {
  std::vector<std::string> pieces;
  for (size_t start = 0;;) {
    const size_t end = std::min(find(start), text.size());
    if (end > start || empty == Empty::Keep) pieces.emplace_back(text.substr(start, end - start));
    if (end == text.size()) return pieces;
    start = end + width;
  }
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator, Empty empty) {
  return SplitWith(text, 1, empty, [&](size_t from) { return text.find(separator, from); });
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, Empty empty) {
  return SplitWith(text, separator.size(), empty,
                   [&](size_t from) { return separator.empty() ? kNotFound : text.find(separator, from); });
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, Empty empty) {
  return SplitWith(text, 1, empty, [&](size_t from) { return text.find_first_of(separators, from); });
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    lines.emplace_back(text.substr(0, text.find_first_of("\r\n")));
    text.remove_prefix(lines.back().size());
    if (text.starts_with('\r')) text.remove_prefix(1);
    if (text.starts_with('\n')) text.remove_prefix(1);
  }
  return lines;
}

std::string_view Trim(std::string_view text, std::string_view bytes) {
  // Most texts have nothing to trim; their two ends tell so without a search.
  if (text.empty() || (bytes.find(text.front()) == kNotFound && bytes.find(text.back()) == kNotFound)) return text;
  return TrimEnd(TrimStart(text, bytes), bytes);
}

std::string_view TrimStart(std::string_view text, std::string_view bytes) {
  return text.substr(std::min(text.find_first_not_of(bytes), text.size()));
}

std::string_view TrimEnd(std::string_view text, std::string_view bytes) {
  const size_t last = text.find_last_not_of(bytes);
  return text.substr(0, last == kNotFound ? 0 : last + 1);
}

std::string_view StripByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

std::string ToLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = ToLower(c);
  return result;
}

std::string ToUpper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = ToUpper(c);
  return result;
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    const int difference = static_cast<uint8_t>(ToLower(a[i])) - static_cast<uint8_t>(ToLower(b[i]));
    if (difference != 0) return difference;
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareIgnoreCase(a, b) == 0;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  result.reserve(text.size());
  for (size_t at; !from.empty() && (at = text.find(from)) != kNotFound; text.remove_prefix(at + from.size())) {
    result.append(text.substr(0, at)).append(to);
  }
  result.append(text);
  return result;
}

std::string ToHex(std::span<const uint8_t> bytes, Case letters) {
  const char* digits = letters == Case::Lower ? "0123456789abcdef" : "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (uint8_t byte : bytes) {
    hex += digits[byte >> 4];
    hex += digits[byte & 0xF];
  }
  return hex;
}

std::optional<std::vector<uint8_t>> FromHex(std::string_view digits) {
  if (digits.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes(digits.size() / 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int high = HexDigitValue(digits[2 * i]);
    const int low = HexDigitValue(digits[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return bytes;
}

}  // namespace Text
