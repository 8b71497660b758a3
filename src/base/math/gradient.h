#pragma once

#include <vector>

#include "base/math/color.h"

namespace Engine {

struct GradientColorKey {
  /// Its alpha is not used.
  STORED Color color = Color::white;
  STORED float time = 0.f;

  constexpr GradientColorKey() = default;
  constexpr GradientColorKey(const Color& color, float time) : color(color), time(time) {}
};

struct GradientAlphaKey {
  STORED float alpha = 1.f;
  STORED float time = 0.f;

  constexpr GradientAlphaKey() = default;
  constexpr GradientAlphaKey(float alpha, float time) : alpha(alpha), time(time) {}
};

/// `Fixed` gives the value of the next key without blending.
enum class GradientMode { Blend = 0, Fixed = 1 };

/// Colour and opacity over 0..1, each with keys of its own, in any order. Opaque white without keys.
struct Gradient {
  STORED std::vector<GradientColorKey> colorKeys;
  STORED std::vector<GradientAlphaKey> alphaKeys;
  STORED GradientMode mode = GradientMode::Blend;

  Gradient() = default;
  /// From one colour and opacity at 0 to another at 1.
  Gradient(const Color& from, const Color& to);

  /// Holds the end values outside the keys.
  Color Evaluate(float time) const;
};

}  // namespace Engine
