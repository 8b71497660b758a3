/*
 * Converts a value by its kind, with numbers going through double.
 */
#include "core/utility/convert_utils.h"

#include <cmath>

#include "base/error.h"
#include "base/text/number.h"

int Convert_Utils::ToInt32(const Any& value) {
  if (value.empty()) return 0;
  if (value.kind() == Any::Kind::Flag) return value.flag();
  if (value.kind() == Any::Kind::Text) return Text::Parse<int>(value.text());

  const double rounded = std::nearbyint(value.real());
  // Written as a negation so that NaN, which fails both comparisons, is refused too.
  if (!(rounded >= INT32_MIN && rounded <= INT32_MAX)) throw OutOfRange("{} does not fit 32 bits.", value.ToString());
  return static_cast<int>(rounded);
}
