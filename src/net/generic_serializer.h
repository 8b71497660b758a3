#pragma once

#include "base/any.h"

class ISerializer;

/// Writes a script's value by its type.
class NATIVE GenericSerializer {
 public:
  GenericSerializer() = delete;

  /// A flag takes one byte, an integer eight and a float is a double. A text or a `NetUTF8String` ends with a zero; a
  /// `NetCharArrayString` has its width. Nothing is written for nothing, and anything else throws.
  static void SerializerObject(ISerializer& serializer, const Any& value);
};
