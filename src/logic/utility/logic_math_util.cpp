/*
 * Packs and unpacks colours, and scales 64-bit integers without losing the product to overflow.
 * Unpacking keeps a one-entry cache in two static fields, whose key and result must change
 * together.
 */
#include "logic/utility/logic_math_util.h"

#include <limits>

#include "core/log/log_system.h"
#include "core/utility/math_utility.h"

uint32_t LogicMathUtil::Color32ToUnit(const Color32& clr) {
  return uint32_t{clr.a} << 24 | uint32_t{clr.r} << 16 | uint32_t{clr.g} << 8 | clr.b;
}

Color LogicMathUtil::UintToColor(uint32_t uc) {
  if (uc != s_LastuiColor) {
    s_LastFloatColor = MathUtility::UintToColor(uc);
    s_LastuiColor = uc;
  }
  return s_LastFloatColor;
}

int64_t LogicMathUtil::SafeMulDiv(int64_t val, int64_t mul, int64_t div) {
  using Limits = std::numeric_limits<int64_t>;
  if (div == 0) {
    LogSystem::LogError("[BigMath] SafeMulDiv: division by zero");
    return 0;
  }
  // Two 64-bit factors give at most 2^126, so the product is exact before the division. -2^63 * 1
  // / -1 gives 2^63, one too many, and is clamped to the maximum.
  const __int128_t quotient = static_cast<__int128_t>(val) * mul / div;
  if (quotient > Limits::max()) {
    LogSystem::LogWarning("[BigMath] overflow clamped: {0} * {1} / {2} = {3} > MaxValue", val, mul, div, quotient);
    return Limits::max();
  }
  if (quotient < Limits::min()) {
    LogSystem::LogWarning("[BigMath] underflow clamped: {0} * {1} / {2} = {3} < MinValue", val, mul, div, quotient);
    return Limits::min();
  }
  return static_cast<int64_t>(quotient);
}
