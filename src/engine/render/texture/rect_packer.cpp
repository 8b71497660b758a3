/*
 * Packs rectangles by a skyline: ledges from left to right, each with the height reached there.
 * `Add` tries each ledge as a left edge, and `Raise` lifts the outline over the place chosen.
 */
#include "engine/render/texture/rect_packer.h"

#include <algorithm>

namespace Engine {

RectPacker::RectPacker(int width, int height) : m_width(width), m_height(height), m_skyline{{0, 0}} {}

std::optional<PixelRect> RectPacker::Add(int width, int height) {
  if (width <= 0 || height <= 0) return PixelRect();
  std::optional<PixelRect> best;
  size_t bestLedge = 0;
  for (size_t i = 0; i < m_skyline.size() && width <= m_width - m_skyline[i].x; ++i) {
    const int y = RestingHeight(i, width);
    // On equal heights the leftmost place stays.
    if (height > m_height - y || (best && best->y <= y)) continue;
    best = PixelRect{m_skyline[i].x, y, width, height};
    bestLedge = i;
  }
  if (best) Raise(bestLedge, *best);
  return best;
}

int RectPacker::RestingHeight(size_t firstLedge, int width) const {
  const int right = m_skyline[firstLedge].x + width;
  int y = 0;
  for (size_t i = firstLedge; i < m_skyline.size() && m_skyline[i].x < right; ++i) y = std::max(y, m_skyline[i].y);
  return y;
}

void RectPacker::Raise(size_t firstLedge, const PixelRect& placed) {
  const int right = placed.x + placed.width;
  const auto first = m_skyline.begin() + static_cast<std::ptrdiff_t>(firstLedge);
  const auto beyond = std::find_if(first, m_skyline.end(), [&](const Ledge& ledge) { return ledge.x > right; });
  // What remains of the last covered ledge keeps its height. A 4 x 3 rectangle on the single ledge
  // (0, 0) leaves (0, 3) and (4, 0).
  const Ledge rest{right, (beyond - 1)->y};
  m_skyline.insert(m_skyline.erase(first, beyond), {Ledge{placed.x, placed.y + placed.height}, rest});
}

}  // namespace Engine
