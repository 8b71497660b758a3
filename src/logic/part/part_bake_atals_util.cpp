/*
 * Scales and writes blocks of pixels stored row by row, so pixel (x, y) is at index y * width + x.
 * Sizes are checked against the array before it is read, and a mismatch throws. The writing
 * methods end with `Apply`, without which the changes would not reach the graphics card.
 */
#include "logic/part/part_bake_atals_util.h"

#include "base/error.h"

using Engine::Texture2D;

namespace Logic::Component {
namespace {

using Pixels = PartBakeAtalsUtil::Pixels;

void CheckBlock(const Pixels& pixels, int width, int height) {
  // The product is taken in 64 bits, since 65536 x 65536 would overflow an `int`. An array with
  // more pixels than needed passes.
  if (width < 0 || height < 0 || int64_t{width} * height > std::ssize(pixels)) {
    throw OutOfRange("{} pixels are no block of {} x {}", pixels.size(), width, height);
  }
}

}  // namespace

std::optional<Pixels> PartBakeAtalsUtil::ScaledCopyPixels(Texture2D& tex, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  return ScaledPixels(tex.GetPixels(), tex.width(), tex.height(), width, height);
}

Pixels PartBakeAtalsUtil::ScaledPixels(const Pixels& originalPixels, int oldWidth, int oldHeight, int width,
                                       int height) {
  // Returns before the checks, so an unchanged size is not compared with the array.
  if (width <= 0 || height <= 0 || (width == oldWidth && height == oldHeight)) return originalPixels;
  CheckBlock(originalPixels, oldWidth, oldHeight);
  if (oldWidth == 0 || oldHeight == 0 || width > Texture2D::MaxSize || height > Texture2D::MaxSize) {
    throw OutOfRange("cannot scale {} x {} pixels to {} x {}", oldWidth, oldHeight, width, height);
  }
  const auto at = [&](int x, int y) {
    return x < oldWidth && y < oldHeight ? originalPixels[static_cast<size_t>(y) * oldWidth + x] : Color::clear;
  };
  const float scaleX = static_cast<float>(width) / oldWidth, scaleY = static_cast<float>(height) / oldHeight;
  Pixels scaled;
  scaled.reserve(static_cast<size_t>(width) * height);
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) {
      // Going from 2 columns to 4, `scaleX` is 2 and j = 3 gives x = 1.5: half of column 1 and
      // half of column 2, which does not exist and counts as clear.
      const float x = j / scaleX, y = i / scaleY;
      const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
      const auto row = [&](int number) { return Color::Lerp(at(x0, number), at(x0 + 1, number), x - x0); };
      scaled.push_back(Color::Lerp(row(y0), row(y0 + 1), y - y0));
    }
  }
  return scaled;
}

void PartBakeAtalsUtil::CopyFrom(Texture2D& tex, const Pixels& fromPixels, int toX, int toY, int, int, int width,
                                 int height) {
  CheckBlock(fromPixels, width, height);
  // Both ranges are checked before the first pixel is written, so a block that does not fit leaves
  // the texture untouched.
  CheckRange(toX, width, tex.width());
  CheckRange(toY, height, tex.height());
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) tex.SetPixel(toX + j, toY + i, fromPixels[i * width + j]);
  }
  tex.Apply();
}

void PartBakeAtalsUtil::Fill(Texture2D& tex, const Color& color) {
  tex.SetPixels32(std::vector(static_cast<size_t>(tex.width()) * tex.height(), Color32(color)));
  tex.Apply();
}

}  // namespace Logic::Component
