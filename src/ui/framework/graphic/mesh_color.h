#pragma once

#include <cmath>

#include "base/math/color.h"

namespace UI::UControl {

/// The bytes a UI mesh vertex carries for a colour: each channel clamped to 0..1, times 255, rounded to the nearest
/// with halves to even. NaN counts as 0. The engine's own conversion rounds halves up, which the UI's art was not made
/// for.
inline Engine::Color32 MeshColor(const Engine::Color& color) {
  const auto byte = [](float channel) {
    const float clamped = channel > 0.f ? (channel < 1.f ? channel : 1.f) : 0.f;  // NaN fails both tests
    return static_cast<uint8_t>(std::nearbyint(clamped * 255.f));
  };
  return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace UI::UControl
