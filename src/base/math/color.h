/*
 * Holds colours in two forms, float channels for arithmetic and byte channels for storage. `Color`
 * borrows most of its arithmetic from `Vector4` and blends by stepping from one colour towards
 * another. Conversion to bytes is explicit because it loses range and precision; conversion to
 * floats is implicit, so byte colours can be handed to the float blend. The two types refer to
 * each other, so the conversion from `Color32` is defined only after both are complete.
 */
#pragma once

#include <cstdint>

#include "base/math/vector.h"

namespace Engine {

struct Color32;

/// A colour in gamma space. Channels are not clamped. All zero by default.
struct Color {
  STORED float r = 0.f;
  STORED float g = 0.f;
  STORED float b = 0.f;
  STORED float a = 0.f;

  constexpr Color() = default;
  // Alpha defaults to 1 here but to 0 in the default constructor: `Color(0, 0, 0)` is opaque
  // black, `Color()` is fully transparent.
  constexpr Color(float r, float g, float b, float a = 1.f) : r(r), g(g), b(b), a(a) {}
  explicit constexpr Color(const Vector4& vector) : r(vector.x), g(vector.y), b(vector.z), a(vector.w) {}
  constexpr Color(const Color32& color);

  static const Color clear;
  static const Color black;
  static const Color gray;
  static const Color white;
  static const Color red;
  static const Color green;
  static const Color blue;
  static const Color yellow;
  static const Color cyan;
  static const Color magenta;

  // The weights add up to 1, so a grey keeps its own value. Alpha plays no part.
  PROPERTY constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  /// Arithmetic covers alpha too.
  constexpr Color operator+(const Color& other) const { return Color(ToVector4() + other.ToVector4()); }
  constexpr Color operator-(const Color& other) const { return Color(ToVector4() - other.ToVector4()); }
  constexpr Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
  constexpr Color operator*(float factor) const { return Color(ToVector4() * factor); }
  constexpr Color operator/(float divisor) const { return Color(ToVector4() / divisor); }
  constexpr bool operator==(const Color& other) const { return ToVector4() == other.ToVector4(); }
  NATIVE constexpr Color& operator+=(const Color& other) { return *this = *this + other; }
  NATIVE constexpr Color& operator*=(const Color& other) { return *this = *this * other; }
  NATIVE constexpr Color& operator*=(float factor) { return *this = *this * factor; }

  /// `t` is clamped to 0..1.
  static constexpr Color Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, Math::Clamp01(t));
  }
  // A `t` outside 0..1 extrapolates: from 0.2 to 0.4 at `t` = 2 gives 0.6.
  static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) { return from + (to - from) * t; }
};

// These are defined outside the struct because a constexpr member of type `Color` needs the type
// to be complete.
inline constexpr Color Color::clear{0.f, 0.f, 0.f, 0.f};
inline constexpr Color Color::black{0.f, 0.f, 0.f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f};
inline constexpr Color Color::white{1.f, 1.f, 1.f};
inline constexpr Color Color::red{1.f, 0.f, 0.f};
inline constexpr Color Color::green{0.f, 1.f, 0.f};
inline constexpr Color Color::blue{0.f, 0.f, 1.f};
inline constexpr Color Color::yellow{1.f, 0.92f, 0.016f};
inline constexpr Color Color::cyan{0.f, 1.f, 1.f};
inline constexpr Color Color::magenta{1.f, 0.f, 1.f};

constexpr Color operator*(float factor, const Color& color) { return color * factor; }

/// A colour with a byte a channel, laid out as textures and vertices hold it.
struct Color32 {
  STORED uint8_t r = 0;
  STORED uint8_t g = 0;
  STORED uint8_t b = 0;
  STORED uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a) : r(r), g(g), b(b), a(a) {}
  /// Clamps and rounds.
  explicit constexpr Color32(const Color& color)
      : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)) {}

  constexpr bool operator==(const Color32& other) const {
    return r == other.r && g == other.g && b == other.b && a == other.a;
  }

  static constexpr Color32 Lerp(const Color32& from, const Color32& to, float t) {
    // Blends in floats and rounds once at the end: 0 to 255 at 0.5 gives 127.5, stored as 128.
    return Color32(Color::Lerp(from, to, t));
  }

 private:
  static constexpr uint8_t ToByte(float channel) {
    // The range is checked before the cast, since casting a float that does not fit a byte is
    // undefined. NaN fails the first comparison and gives 0. Adding 0.5 makes the truncating cast
    // round to nearest, so a byte that went through `Color` comes back unchanged.
    return channel > 0.f ? static_cast<uint8_t>(channel < 1.f ? channel * 255.f + 0.5f : 255.f) : 0;
  }
};

constexpr Color::Color(const Color32& color)
    : r(color.r / 255.f), g(color.g / 255.f), b(color.b / 255.f), a(color.a / 255.f) {}

}  // namespace Engine

using Engine::Color;
using Engine::Color32;
