#pragma once

#include <optional>

#include "engine/render/texture/texture_2d.h"

namespace Logic::Component {

/// For building atlases by hand. Pixels come in rows.
class PartBakeAtalsUtil {
 public:
  using Pixels = std::vector<Color>;

  /// Nothing for a size of 0 or less.
  static std::optional<Pixels> ScaledCopyPixels(Engine::Texture2D& tex, int width, int height);
  /// Bilinear. Samples beyond the last row or column count as clear. For a size of 0 or less it gives the original.
  static Pixels ScaledPixels(const Pixels& originalPixels, int oldWidth, int oldHeight, int width, int height);
  /// Writes a block of `width` x `height` pixels at (`toX`, `toY`). `fromX` and `fromY` are not used.
  static void CopyFrom(Engine::Texture2D& tex, const Pixels& fromPixels, int toX, int toY, int fromX, int fromY,
                       int width, int height);
  static void Fill(Engine::Texture2D& tex, const Color& color);
};

}  // namespace Logic::Component
