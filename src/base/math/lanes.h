#pragma once

#include <xmmintrin.h>

#include <cstdint>
#include <cstring>

#include "base/math/matrix.h"

namespace Engine {

/// Four floats worked on at once, through the compiler's vector extensions: each operator works lane by lane, in the
/// same single precision as the scalar sums, so that the two agree to the bit.
using Lanes = float __attribute__((vector_size(16)));
/// The lanes' bits, and what comparing lanes gives: all ones where true.
using LaneBits = int32_t __attribute__((vector_size(16)));

inline Lanes LoadLanes(const float* floats) {
  Lanes lanes;
  std::memcpy(&lanes, floats, sizeof lanes);
  return lanes;
}

/// The `index`th column of a matrix, which is four floats in a row.
inline Lanes ColumnLanes(const Matrix4x4& matrix, int index) { return LoadLanes(&matrix.m[4 * index]); }

inline void StoreLanes(const Lanes& lanes, float* floats) { std::memcpy(floats, &lanes, sizeof lanes); }

/// Correctly rounded, as `std::sqrt` is.
inline Lanes SquareRoot(const Lanes& lanes) { return _mm_sqrt_ps(lanes); }

}  // namespace Engine
