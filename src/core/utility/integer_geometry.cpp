#include "core/utility/integer_geometry.h"

#include "base/error.h"
#include "base/text/number.h"
#include "base/text/text.h"
#include "core/utility/string_utility.h"

namespace QzTools {
namespace {

std::string FormatInteger(int value, std::string_view format) {
  const char style = format.empty() ? 'D' : format[0];
  const int digits = format.size() > 1 ? Text::Parse<uint8_t>(format.substr(1)) : 1;
  switch (style) {
    case 'D':
    case 'd':
      return fmt::format("{:0{}}", value, digits + (value < 0));
    case 'X':
      return fmt::format("{:0{}X}", static_cast<uint32_t>(value), digits);
    case 'x':
      return fmt::format("{:0{}x}", static_cast<uint32_t>(value), digits);
    default:
      throw FormatError("\"{}\" is no format for a whole number.", format);
  }
}

/// The `count` integers after the ignored first field; zeros when there are more or fewer.
std::vector<int> ReadFields(std::string_view text, size_t count) {
  const std::vector<int> commas = StringUtility::Split(text, 0, static_cast<int>(text.size()), ',');
  std::vector<int> values(count);
  if (commas.size() != count + 1) return values;
  for (size_t i = 0; i < count; ++i) values[i] = StringUtility::ToInt(text, commas[i] + 1, commas[i + 1]);
  return values;
}

}  // namespace

Vector2Int::Vector2Int(float x, float y) : x(Engine::Math::FloorToInt(x)), y(Engine::Math::FloorToInt(y)) {}

int& Vector2Int::operator[](int index) {
  if (index != 0 && index != 1) throw OutOfRange("Invalid CPoint2D index!");
  return index == 0 ? x : y;
}

Vector2Int Vector2Int::operator+(const Vector2Int& other) const {
  return {static_cast<int>(int64_t{x} + other.x), static_cast<int>(int64_t{y} + other.y)};
}

Vector2Int Vector2Int::operator-(const Vector2Int& other) const {
  return {static_cast<int>(int64_t{x} - other.x), static_cast<int>(int64_t{y} - other.y)};
}

int Vector2Int::Size() const {
  const double dx = x, dy = y;
  return Engine::Math::ToInt(std::sqrt(dx * dx + dy * dy));
}

std::string Vector2Int::ToString(std::string_view format) const {
  return fmt::format("({}, {})", FormatInteger(x, format), FormatInteger(y, format));
}

Vector2Int Vector2Int::TryParse(std::string_view text) {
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
