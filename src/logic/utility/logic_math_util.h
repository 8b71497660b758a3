#pragma once

#include <cstdint>

#include "base/math/color.h"

class LogicMathUtil {
 public:
  /// Packed colours are 0xAARRGGBB.
  static uint32_t Color32ToUnit(const Color32& clr);
  static Color UintToColor(uint32_t uc);

  /// `val * mul / div`, exact and cut toward zero. A result out of range is clamped with a warning; dividing by zero
  /// logs an error and gives 0.
  static int64_t SafeMulDiv(int64_t val, int64_t mul, int64_t div);
};
