// The atlas-making part of Texture2D.

#include <algorithm>
#include <numeric>

#include "base/error.h"
#include "engine/render/texture/texture_2d.h"

namespace Engine {
namespace {

using Textures = std::vector<Ref<Texture2D>>;

// A trial atlas size with one place per texture, in the order of the input. A width of 0 stands
// for an absent texture.
struct Layout {
  int width;
  int height;
  std::vector<PixelRect> places;
};

std::vector<PixelRect> HalvedSizes(const Textures& textures, int halvings) {
  std::vector<PixelRect> sizes(textures.size());
  for (size_t i = 0; i < textures.size(); ++i) {
    if (!textures[i]) continue;
    sizes[i].width = std::max(textures[i]->width() >> halvings, 1);
    // A side stops at one pixel, so 300 x 1 halved twice is 75 x 1.
    sizes[i].height = std::max(textures[i]->height() >> halvings, 1);
  }
  return sizes;
}

/// Gives the layout's places their positions, tallest first.
bool Arrange(Layout& layout, int padding) {
  // Indexes are sorted and not the places, so that places[i] still belongs to textures[i].
  std::vector<size_t> order(layout.places.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_sort(order, std::greater(), [&](size_t i) { return layout.places[i].height; });
  // Padding is needed between neighbours only, so it may hang over the far edges.
  RectPacker packer(layout.width + padding, layout.height + padding);
  for (size_t i : order) {
    PixelRect& place = layout.places[i];
    if (place.width == 0) continue;
    // The padding only widens the room that is reserved; the place keeps its own size.
    const std::optional<PixelRect> found = packer.Add(place.width + padding, place.height + padding);
    // Positions already set do no harm, since the next try reads sizes only and overwrites them.
    if (!found) return false;
    place.x = found->x;
    place.y = found->y;
  }
  return true;
}

Layout SmallestLayout(const Textures& textures, int padding, int maxSize) {
  // Tries every atlas size before halving the textures once more. The last round, 13 halvings,
  // brings even a side of 8192 down to 1.
  for (int halvings = 0; (Texture::MaxSize >> halvings) > 0; ++halvings) {
    Layout layout{1, 1, HalvedSizes(textures, halvings)};
    while (true) {
      if (Arrange(layout, padding)) return layout;
      // The width always grows first (1 x 1, 2 x 1, 2 x 2, 4 x 2), so once the height is at the
      // limit, both sides are.
      if (layout.height == maxSize) break;
      int& side = layout.width == layout.height ? layout.width : layout.height;
      side = std::min(side * 2, maxSize);
    }
  }
  throw InvalidArgument("{} textures do not fit an atlas of {} pixels a side", textures.size(), maxSize);
}

}  // namespace

std::vector<Rect> Texture2D::PackTextures(const Textures& textures, int padding, int maxSize) {
  // Throws when nothing fits, before Resize() has lost the old contents.
  const Layout layout = SmallestLayout(textures, std::clamp(padding, 0, MaxSize), std::clamp(maxSize, 1, MaxSize));
  const Vector2 size(layout.width, layout.height);
  std::vector<Rect> places;
  for (const PixelRect& place : layout.places) {
    places.emplace_back(place.x / size.x, place.y / size.y, place.width / size.x, place.height / size.y);
  }
  Resize(layout.width, layout.height);
  PaintTextures(textures, places, Color::clear);
  return places;
}

void Texture2D::PaintTextures(const Textures& textures, const std::vector<Rect>& places, const Color& fallback) {
  if (places.size() != textures.size())
    throw InvalidArgument("{} places for {} textures", places.size(), textures.size());
  // One pixel is enough, as Paint() stretches it over a place of any size.
  const Ref<Texture2D> plain = New<Texture2D>(1, 1);
  plain->SetPixel(0, 0, fallback);
  const auto toPixels = [](float share, int size) { return Math::RoundToInt(Math::Clamp01(share) * size); };
  for (size_t i = 0; i < textures.size(); ++i) {
    // Both edges are rounded and the size is their difference, so places that share an edge meet
    // without a gap: 0.333 to 0.666 of 100 pixels is 33 to 67, 34 wide.
    const int x = toPixels(places[i].x, width());
    const int y = toPixels(places[i].y, height());
    Paint(textures[i] ? *textures[i] : *plain,
          {x, y, toPixels(places[i].xMax(), width()) - x, toPixels(places[i].yMax(), height()) - y});
  }
  Apply();
}

void Texture2D::Paint(Texture2D& source, const PixelRect& place) {
  // Each pixel is the mean of the source's pixels that it covers.
  const auto covered = [](int at, int size, int sourceSize) {
    // Going from 5 pixels to 2, pixel 0 covers 0 and 1, and pixel 1 covers 2 to 4. When enlarging,
    // the range could be empty, so it takes at least one pixel, which also keeps the division
    // below from being by zero.
    const int first = at * sourceSize / size;
    return std::pair(first, std::max((at + 1) * sourceSize / size, first + 1));
  };
  for (int y = 0; y < place.height; ++y) {
    const auto [bottom, top] = covered(y, place.height, source.height());
    for (int x = 0; x < place.width; ++x) {
      const auto [left, right] = covered(x, place.width, source.width());
      Color sum;
      for (int row = bottom; row < top; ++row) {
        for (int column = left; column < right; ++column) sum += source.Load(row * source.width() + column);
      }
      SetPixel(place.x + x, place.y + y, sum / static_cast<float>((top - bottom) * (right - left)));
    }
  }
}

}  // namespace Engine
