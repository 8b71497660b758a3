#pragma once

#include <optional>
#include <vector>

#include "base/annotations.h"

namespace Engine {

/// Whole pixels, from the bottom left.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const PixelRect& other) const = default;
};

/// Places rectangles in an area one at a time, each as low as it fits. It packs best when the tall ones come first.
class NATIVE RectPacker {
 public:
  RectPacker(int width, int height);

  /// Nothing when there is no room left.
  std::optional<PixelRect> Add(int width, int height);

 private:
  /// A stretch of the outline of what is placed so far; it ends where the next begins.
  struct Ledge {
    int x;
    int y;
  };

  int RestingHeight(size_t firstLedge, int width) const;
  void Raise(size_t firstLedge, const PixelRect& placed);

  int m_width;
  int m_height;
  std::vector<Ledge> m_skyline;
};

}  // namespace Engine
