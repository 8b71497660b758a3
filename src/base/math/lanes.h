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

/// Four quaternions, a lane each, made unit in the sums of `Quaternion::normalized`: the identity where that cannot be.
inline void MakeUnit(Lanes& x, Lanes& y, Lanes& z, Lanes& w) {
  const Lanes squaredLength = x * x + y * y + z * z + w * w;
  const LaneBits canScale = (squaredLength > 1e-30f) & (squaredLength < Math::Infinity);
  const Lanes factor = 1.f / SquareRoot(squaredLength);
  x = canScale ? x * factor : Lanes{};
  y = canScale ? y * factor : Lanes{};
  z = canScale ? z * factor : Lanes{};
  w = canScale ? w * factor : Lanes{} + 1.f;
}

}  // namespace Engine
