/*
 * Turns integer points and rectangles into text and back, and does their arithmetic without signed
 * overflow. Both `ToString` methods send each number through one formatter, which follows the
 * style letter and precision. Both `TryParse` methods share one reader, which finds the commas
 * first and then converts what lies between them. The two directions use different shapes, so
 * written text does not read back.
 */
#include "core/utility/integer_geometry.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/text/number.h"
#include "base/text/text.h"
#include "core/utility/string_utility.h"

namespace QzTools {
namespace {

/// Digits in groups of three: "1234567" -> "1,234,567".
std::string GroupThousands(std::string digits) {
  // Working from the right keeps the positions still to come valid: for seven digits the commas go
  // in at 4 and then at 1. Stopping at 0 keeps "123" free of a leading comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

/// `magnitude` with `precision` decimals, its whole part grouped in thousands when `grouped`.
std::string FixedPoint(double magnitude, int precision, bool grouped) {
  std::string text = fmt::format("{:.{}f}", magnitude, precision);
  if (!grouped) return text;
  // With precision 0 there is no point; `find` then gives `npos`, and the minimum makes the whole
  // text the integer part.
  const size_t point = std::min(text.find('.'), text.size());
  return GroupThousands(text.substr(0, point)) + text.substr(point);
}

/// "1.234560E+003": the mantissa with `precision` decimals, the exponent signed and at least three digits long.
std::string Exponential(int value, int precision, char letter) {
  const std::string text = fmt::format("{:.{}e}", static_cast<double>(value), precision);
  const size_t e = text.find('e');
  // The exponent arrives with two digits, as in "1.234000e+03" for 1234, so it is read as a number
  // and written again with three.
  const int exponent = Text::Parse<int>(text.substr(e + 1));
  return fmt::format("{}{}{}{:03}", text.substr(0, e), letter, exponent < 0 ? '-' : '+', std::abs(exponent));
}

/// A whole number in one of the standard numeric formats, a letter with an optional precision ("D4", "x8", "N0"),
/// written as the invariant culture writes them: "," groups, "." decimals, "¤" as currency and " %" after percents.
std::string FormatInteger(int value, std::string_view format) {
  const char style = format.empty() ? 'D' : format[0];
  const bool hasPrecision = format.size() > 1;
  // -1 stands for no precision. Reading a `uint8_t` limits a given one to 0..255.
  const int precision = hasPrecision ? Text::Parse<uint8_t>(format.substr(1)) : -1;
  const auto decimalsOr = [&](int fallback) { return hasPrecision ? precision : fallback; };
  // Taken as a double because the lowest int, -2147483648, has no positive counterpart among the
  // ints.
  const double magnitude = std::abs(static_cast<double>(value));
  const char* sign = value < 0 ? "-" : "";
  switch (style) {
    case 'D':
    case 'd':
      // The width counts the minus sign, so a negative number gets one more: -5 in "D4" is
      // "-0005".
      return fmt::format("{:0{}}", value, std::max(precision, 1) + (value < 0));
    case 'X':
      // Negative numbers show their 32-bit pattern: -1 gives "FFFFFFFF".
      return fmt::format("{:0{}X}", static_cast<uint32_t>(value), std::max(precision, 1));
    case 'x':
      return fmt::format("{:0{}x}", static_cast<uint32_t>(value), std::max(precision, 1));
    case 'F':
    case 'f':
      return sign + FixedPoint(magnitude, decimalsOr(2), false);
    case 'N':
    case 'n':
      return sign + FixedPoint(magnitude, decimalsOr(2), true);
    case 'P':
    case 'p':
      return sign + FixedPoint(magnitude * 100, decimalsOr(2), true) + " %";
    case 'C':
    case 'c': {
      const std::string amount = "\u00a4" + FixedPoint(magnitude, decimalsOr(2), true);
      // Here parentheses replace the minus sign: -5 in "C0" is "(¤5)".
      return value < 0 ? "(" + amount + ")" : amount;
    }
    case 'E':
    case 'e':
      return Exponential(value, decimalsOr(6), style);
    case 'G':
    case 'g':
      // Both "G" and "G0" write the number in full; "G3" turns 1234 into "1.23E+03".
      if (precision <= 0) return fmt::format("{}", value);
      return style == 'G' ? fmt::format("{:.{}G}", static_cast<double>(value), precision)
                          : fmt::format("{:.{}g}", static_cast<double>(value), precision);
    default:
      throw FormatError("\"{}\" is no format for a whole number.", format);
  }
}

/// The `count` integers after the ignored first field; zeros when there are more or fewer.
std::vector<int> ReadFields(std::string_view text, size_t count) {
  // `Split` gives each comma and then the end of the text, so `count` values after the first field
  // need `count` + 1 positions. "p,3,4" gives 1, 3 and 5, and the values lie in 2..3 and 4..5,
  // ends excluded.
  const std::vector<int> commas = StringUtility::Split(text, 0, static_cast<int>(text.size()), ',');
  std::vector<int> values(count);
  if (commas.size() != count + 1) return values;
  for (size_t i = 0; i < count; ++i) values[i] = StringUtility::ToInt(text, commas[i] + 1, commas[i + 1]);
  return values;
}

}  // namespace

Vector2Int::Vector2Int(float x, float y) : x(Engine::Math::FloorToInt(x)), y(Engine::Math::FloorToInt(y)) {}

// The const overload calls this one on a copy, so both share the index check.
int& Vector2Int::operator[](int index) {
  if (index != 0 && index != 1) throw OutOfRange("Invalid CPoint2D index!");
  return index == 0 ? x : y;
}

Vector2Int Vector2Int::operator+(const Vector2Int& other) const {
  // The 64-bit sum cannot overflow, and the cast back to int does the wrapping.
  return {static_cast<int>(int64_t{x} + other.x), static_cast<int>(int64_t{y} + other.y)};
}

Vector2Int Vector2Int::operator-(const Vector2Int& other) const {
  return {static_cast<int>(int64_t{x} - other.x), static_cast<int>(int64_t{y} - other.y)};
}

int Vector2Int::Size() const {
  // As doubles the squares cannot overflow, which int products would do from 46341 on.
  const double dx = x, dy = y;
  return Engine::Math::ToInt(std::sqrt(dx * dx + dy * dy));
}

std::string Vector2Int::ToString(std::string_view format) const {
  return fmt::format("({}, {})", FormatInteger(x, format), FormatInteger(y, format));
}

Vector2Int Vector2Int::TryParse(std::string_view text) {
  // `ReadFields` returns `Num()` values even when the text has the wrong shape, so the indexing
  // below stays in range.
  const std::vector<int> fields = ReadFields(text, Num());
  return {fields[0], fields[1]};
}

std::string RectInt::ToString(std::string_view format) const {
  return fmt::format("({}, {},{},{})", FormatInteger(Left, format), FormatInteger(Top, format),
                     FormatInteger(Right, format), FormatInteger(Bottom, format));
}

RectInt RectInt::TryParse(std::string_view text) {
  const std::vector<int> fields = ReadFields(text, Num());
  return {fields[0], fields[1], fields[2], fields[3]};
}

}  // namespace QzTools
