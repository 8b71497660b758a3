/*
 * Turns text into flags and numbers, and floating-point numbers back into text. The Try forms trim
 * the text and return an empty optional on failure, which the throwing forms turn into a
 * FormatError. Floats try up to three readers in turn, while other numbers go straight to one
 * wrapper over from_chars.
 */
#include "base/text/number.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "base/error.h"
#include "base/text/text.h"

namespace Text {
namespace {

// The whole text must be used up: "12x" stops at the x and fails, as do empty text and a value out
// of range.
template <typename T, typename... Options>
std::optional<T> ReadAll(std::string_view text, Options... options) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, options...);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

/// A short whole number, which is most of what data files hold, read without the general parser. Below 2^24 every
/// such value is exact in a float, so the result is the one `from_chars` gives.
std::optional<float> ReadSmallWholeFloat(std::string_view text) {
  const bool negative = text.starts_with('-');
  const std::string_view digits = text.substr(negative ? 1 : 0);
  // Seven digits reach 9,999,999 at most, below 2^24 = 16,777,216.
  if (digits.empty() || digits.size() > 7) return std::nullopt;
  int32_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  const float result = static_cast<float>(value);
  // Negated as a float, so that "-0" keeps its sign, which an integer would lose.
  return negative ? -result : result;
}

/// A value too close to zero for a float reads as zero; only one that is too large fails.
std::optional<float> ReadFloat(std::string_view text) {
  if (const auto whole = ReadSmallWholeFloat(text)) return whole;
  if (const auto exact = ReadAll<float>(text)) return exact;
  // from_chars reports too small and too large alike as out of range, so a double tells them
  // apart: 1e-50 passes and becomes 0, 1e50 is refused.
  const auto wide = ReadAll<double>(text);
  if (!wide || std::abs(*wide) > 1) return std::nullopt;
  return static_cast<float>(*wide);
}

template <typename T>
std::string Shortest(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Formatted as T itself: widened to double, 0.1f would print as 0.10000000149011612.
  return fmt::format("{}", value);
}

}  // namespace

template <typename T>
std::optional<T> TryParse(std::string_view text) {
  text = Trim(text);
  if constexpr (std::is_same_v<T, bool>) {
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
  } else {
    // from_chars takes no leading plus. "+-5" keeps its plus and so fails, instead of reading as
    // -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    if constexpr (std::is_same_v<T, float>) {
      return ReadFloat(text);
    } else {
      return ReadAll<T>(text);
    }
  }
}

template <typename T>
T Parse(std::string_view text) {
  if (const auto value = TryParse<T>(text)) return *value;
  const char* kind = std::is_same_v<T, bool> ? "flag" : std::is_integral_v<T> ? "whole number" : "number";
  throw FormatError("\"{}\" is not a valid {}", text, kind);
}

template <typename T>
std::optional<T> TryParseHex(std::string_view text) {
  text = Trim(text);
  // from_chars knows no prefix: "0xFF" becomes "FF" and reads as 255, while a bare "0x" is left
  // empty and fails.
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  return ReadAll<T>(text, 16);
}

template <typename T>
T ParseHex(std::string_view text) {
  if (const auto value = TryParseHex<T>(text)) return *value;
  throw FormatError("\"{}\" is not a valid hexadecimal number", text);
}

std::string FromFloat(float value) { return Shortest(value); }
std::string FromDouble(double value) { return Shortest(value); }

// The templates are defined only here, so each type that callers use needs its line below.
#define INSTANTIATE(Name, T)                             \
  template std::optional<T> Try##Name(std::string_view); \
  template T Name(std::string_view)

INSTANTIATE(Parse, bool);
INSTANTIATE(Parse, int8_t);
INSTANTIATE(Parse, uint8_t);
INSTANTIATE(Parse, int16_t);
INSTANTIATE(Parse, uint16_t);
INSTANTIATE(Parse, int32_t);
INSTANTIATE(Parse, uint32_t);
INSTANTIATE(Parse, int64_t);
INSTANTIATE(Parse, uint64_t);
INSTANTIATE(Parse, float);
INSTANTIATE(Parse, double);
INSTANTIATE(ParseHex, uint8_t);
INSTANTIATE(ParseHex, uint32_t);
INSTANTIATE(ParseHex, uint64_t);

}  // namespace Text
