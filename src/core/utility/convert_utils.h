#pragma once

#include "base/any.h"

class Convert_Utils {
 public:
  /// A number is rounded, halves to the even neighbour; a text is read as a whole number; a flag gives 0 or 1, and
  /// nothing 0. Throws when the value does not fit 32 bits or is of another kind.
  static int ToInt32(const Any& value);
};
