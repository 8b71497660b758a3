#pragma once

#include <cstdint>

#include "base/math/color.h"

class LogicMathUtil {
 public:
  /// Packed colours are 0xAARRGGBB.
  static uint32_t Color32ToUnit(const Color32& clr);
  /// The same colour asked for twice in a row is unpacked once.
  static Color UintToColor(uint32_t uc);

  /// The colour that `UintToColor` unpacked last: its packed value, and the result.
  static inline uint32_t s_LastuiColor = 0xFFFFFFFF;
  static inline Color s_LastFloatColor = Color::white;

  /// `val * mul / div`, exact and cut toward zero. A result out of range is clamped with a warning; dividing by zero
  /// logs an error and gives 0.
  static int64_t SafeMulDiv(int64_t val, int64_t mul, int64_t div);
};
