/*
 * Appends the quads and triangles of a picture to a mesh. For a sliced picture each axis is cut
 * into strips of border and middle, and every pair of row and column gives a quad. A partly filled
 * picture is either one quad cut along an axis, or a fan of triangles around a hub. Positions and
 * texture coordinates are cut by the same shares, so a partial fill crops the picture and does not
 * squeeze it.
 */
#include "engine/controls/internal/image_meshes.h"

#include <algorithm>

namespace Engine {
namespace {

/// Along each axis. Tiles grow when there would be more.
constexpr float kMaxTiles = 128.f;

/// A column or a row of a sliced picture.
struct Strip {
  float from;
  float to;
  float uvFrom;
  float uvTo;
  bool isMiddle;
};

// Cuts one axis, 0 for x and 1 for y; the low side of a border or padding is at that index and the
// high side two further on. With borders of 10 and 10, no padding, 1 pixel per unit and a length
// of 12, the unit shrinks to 12 / 20 = 0.6, so both borders take 6 and no middle is left.
void CutStrips(std::vector<Strip>& strips, int axis, const Rect& area, const Sprite& sprite, const Slicing& slicing) {
  const float start = area.min()[axis], length = area.size()[axis];
  const float paddingLow = sprite.padding()[axis], paddingHigh = sprite.padding()[axis + 2];
  const float borderLow = std::max(sprite.border()[axis], paddingLow);
  const float borderHigh = std::max(sprite.border()[axis + 2], paddingHigh);
  // Borders shrink when they do not fit, and turn round with a negative size.
  const float unit =
      std::copysign(std::min(1.f / slicing.pixelsPerUnit, std::abs(length) / (borderLow + borderHigh)), length);
  const float from = start + borderLow * unit, to = start + length - borderHigh * unit;
  const Rect outer = sprite.outerUv(), inner = sprite.innerUv();
  const float uvFrom = inner.min()[axis], uvTo = inner.max()[axis];

  strips.clear();
  if (borderLow > paddingLow) strips.push_back({start + paddingLow * unit, from, outer.min()[axis], uvFrom, false});
  const float tilePixels = sprite.rect().size()[axis] - borderLow - borderHigh;
  // A middle of 100 with tiles of 40 wants 2.5 tiles. That makes three strips, the last from 80 to
  // 100 with half of the texture span. For a negative length both signs cancel, so the count stays
  // positive.
  const float wanted = slicing.tiled && tilePixels > 0.f ? (to - from) / (tilePixels * unit) : 1.f;
  const float tiles = wanted > 0.f ? std::min(wanted, kMaxTiles) : 0.f;
  for (int i = 0; i < tiles; ++i) {
    const float share = std::min(tiles - i, 1.f);
    strips.push_back({Math::Lerp(from, to, i / tiles), Math::Lerp(from, to, (i + share) / tiles), uvFrom,
                      Math::Lerp(uvFrom, uvTo, share), true});
  }
  if (borderHigh > paddingHigh)
    strips.push_back({to, start + length - paddingHigh * unit, uvTo, outer.max()[axis], false});
}

Vector2 PointIn(const Rect& rect, const Vector2& share) { return rect.min() + Vector2::Scale(rect.size(), share); }

/// Where a radial fill turns, in 0..1, and the angles that it covers when full, anticlockwise from +x.
struct Fan {
  Vector2 center;
  float firstAngle;
  float span;
};

Fan FanOf(const Filling& filling) {
  static constexpr Fan kQuarters[] = {{{0, 0}, 0, 90}, {{0, 1}, 270, 90}, {{1, 1}, 180, 90}, {{1, 0}, 90, 90}};
  static constexpr Fan kHalves[] = {
      {{.5f, 0}, 0, 180}, {{0, .5f}, 270, 180}, {{.5f, 1}, 180, 180}, {{1, .5f}, 90, 180}};
  // Keeps the table index within 0..3 for any value: 4 becomes 0.
  const int origin = filling.origin & 3;
  if (filling.method == FillMethod::Radial90) return kQuarters[origin];
  if (filling.method == FillMethod::Radial180) return kHalves[origin];
  return {{0.5f, 0.5f}, 270.f + 90.f * origin, 360.f};
}

void AddFan(VertexBuilder& mesh, const Rect& area, const Color32& color, const Rect& uv, const Filling& filling) {
  constexpr float kCornerStep = 45.f;
  const Fan fan = FanOf(filling);
  // The distance from the hub to the farther edge on each axis: 1 from a corner, 0.5 from the
  // middle.
  const Vector2 reach = Vector2::Max(fan.center, Vector2::one - fan.center);
  const float start = filling.clockwise ? fan.firstAngle + fan.span : fan.firstAngle;
  const float sweep = fan.span * filling.amount;
  const auto addPoint = [&](const Vector2& share) {
    mesh.AddVertex(Vector3(PointIn(area, share)), color, PointIn(uv, share));
  };

  const int hub = mesh.vertexCount();
  addPoint(fan.center);
  // The corners of the area lie at multiples of 45 degrees, so these steps do not cut them off. A
  // sweep of 100 gives points at 0, 45, 90 and 100, and three triangles.
  for (int i = 0, steps = Math::CeilToInt(sweep / kCornerStep); i <= steps; ++i) {
    const float turned = std::min(i * kCornerStep, sweep);
    const float angle = (filling.clockwise ? start - turned : start + turned) * Math::Deg2Rad;
    const Vector2 direction(std::cos(angle), std::sin(angle));
    // Dividing by the larger component moves the point from the circle out to the square's edge.
    addPoint(fan.center + Vector2::Scale(direction / std::max(std::abs(direction.x), std::abs(direction.y)), reach));
    if (i > 0) mesh.AddTriangle(hub, hub + i, hub + i + 1);
  }
}

}  // namespace

void AddSliced(VertexBuilder& mesh, const Rect& area, const Color32& color, const Sprite& sprite,
               const Slicing& slicing) {
  // Both lists are kept between calls to reuse their memory, so two calls must not run at once.
  static auto& columns = *new std::vector<Strip>;
  static auto& rows = *new std::vector<Strip>;
  CutStrips(columns, 0, area, sprite, slicing);
  CutStrips(rows, 1, area, sprite, slicing);
  // Without borders the middle is the whole picture, so it is drawn even when the centre is not to
  // be filled.
  const bool isHollow = !slicing.fillCenter && sprite.border() != Vector4::zero;
  for (const Strip& row : rows) {
    for (const Strip& column : columns) {
      if (isHollow && row.isMiddle && column.isMiddle) continue;
      mesh.AddQuad(Rect::MinMaxRect(column.from, row.from, column.to, row.to), color,
                   Rect::MinMaxRect(column.uvFrom, row.uvFrom, column.uvTo, row.uvTo));
    }
  }
}

void AddFilled(VertexBuilder& mesh, const Rect& area, const Color32& color, const Rect& uv, const Filling& filling) {
  // Written this way round, the test also turns NaN away.
  if (!(filling.amount > 0.f)) return;
  if (filling.amount >= 1.f) return mesh.AddQuad(area, color, uv);
  if (filling.method != FillMethod::Horizontal && filling.method != FillMethod::Vertical) {
    return AddFan(mesh, area, color, uv, filling);
  }

  const int axis = filling.method == FillMethod::Horizontal ? 0 : 1;
  Vector2 low = Vector2::zero, high = Vector2::one;
  // Origin 1 fills from the high end: an amount of 0.25 covers 0.75 to 1, and with another origin
  // 0 to 0.25.
  filling.origin == 1 ? low[axis] = 1.f - filling.amount : high[axis] = filling.amount;
  const auto part = [&](const Rect& whole) {
    return Rect(PointIn(whole, low), Vector2::Scale(whole.size(), high - low));
  };
  mesh.AddQuad(part(area), color, part(uv));
}

}  // namespace Engine
