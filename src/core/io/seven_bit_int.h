#pragma once

#include <cstdint>

#include "base/error.h"

/// Decodes a count written seven bits a byte, lowest first, where the high bit says that another byte follows.
/// `nextByte` gives the bytes one by one. A count that does not fit 32 bits throws `FormatError`.
template <class NextByte>
int Decode7BitEncodedInt(NextByte nextByte) {
  uint64_t value = 0;
  for (int shift = 0; shift < 32; shift += 7) {
    const uint8_t byte = nextByte();
    value |= static_cast<uint64_t>(byte & 0x7F) << shift;
    if (!(byte & 0x80) && value <= UINT32_MAX) return static_cast<int>(value);
  }
  throw FormatError("A 7-bit encoded number does not fit 32 bits.");
}
