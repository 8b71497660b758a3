#pragma once

#include <cstdlib>
#include <span>

#include "base/math/color.h"

/// Comparisons of pictures that a change in the last bit of a sum does not upset: a pixel counts as changed only when
/// one of its channels moved by more than `kChannelTolerance`, and two pictures look alike while no more than
/// `kAlikeShare` of their pixels changed. A mirrored model, a lost limb or a turned bone changes far more than that.
namespace Pictures {

inline constexpr int kChannelTolerance = 4;
inline constexpr float kAlikeShare = 0.002f;

inline bool Differ(const Engine::Color32& a, const Engine::Color32& b) {
  const auto far = [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) > kChannelTolerance; };
  return far(a.r, b.r) || far(a.g, b.g) || far(a.b, b.b) || far(a.a, b.a);
}

/// Of two pictures of one size.
inline int CountChanged(std::span<const Engine::Color32> a, std::span<const Engine::Color32> b) {
  int count = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += Differ(a[i], b[i]);
  return count;
}

inline bool LookAlike(std::span<const Engine::Color32> a, std::span<const Engine::Color32> b) {
  return a.size() == b.size() && CountChanged(a, b) <= kAlikeShare * a.size();
}

}  // namespace Pictures
