/*
 * Describes a picture inside a texture and looks such pictures up by name. The constructor checks
 * the rectangle, padding and border once, and the methods rely on that afterwards. `rect` is
 * derived by adding the trimmed padding back around `m_textureRect`; borders are measured from
 * that larger rectangle, while texture coordinates come from pixels the texture really holds.
 */
#include "engine/controls/graphics/sprite.h"

#include "base/error.h"

namespace Engine {
namespace {

/// Whether four margins leave something, or just nothing, of a size.
bool FitsInto(const Vector4& margins, const Vector2& size) {
  // A NaN margin fails its comparison, so it counts as not fitting.
  return margins.x >= 0.f && margins.y >= 0.f && margins.z >= 0.f && margins.w >= 0.f &&
         margins.x + margins.z <= size.x && margins.y + margins.w <= size.y;
}

Rect Inset(const Rect& rect, const Vector4& margins) {
  return Rect::MinMaxRect(rect.xMin() + margins.x, rect.yMin() + margins.y, rect.xMax() - margins.z,
                          rect.yMax() - margins.w);
}

}  // namespace

Sprite::Sprite(Texture& texture) : Sprite(texture, Rect(0.f, 0.f, texture.width(), texture.height()), {0.5f, 0.5f}) {}

Sprite::Sprite(Texture& texture, const Rect& textureRect, const Vector2& pivot, float pixelsPerUnit,
               const Vector4& border, const Vector4& padding)
    : m_texture(&texture),
      m_textureSize(texture.width(), texture.height()),
      m_textureRect(textureRect),
      m_pivot(pivot),
      m_pixelsPerUnit(pixelsPerUnit),
      m_border(border),
      m_padding(padding) {
  // The space right of and above the rectangle. In a texture 64 wide, a rectangle from 48 with
  // width 32 leaves -16, and the negative margin is refused.
  const Vector2 beyond = m_textureSize - textureRect.max();
  if (!FitsInto({textureRect.x, textureRect.y, beyond.x, beyond.y}, m_textureSize) ||
      !(textureRect.width > 0.f && textureRect.height > 0.f))
    throw InvalidArgument("a sprite must lie within its texture of {} x {}", texture.width(), texture.height());
  if (!FitsInto(padding, rect().size()) || !FitsInto(border, rect().size()))
    throw InvalidArgument("a sprite's border and padding must lie within it");
  if (!(pixelsPerUnit > 0.f)) throw InvalidArgument("a sprite cannot have {} pixels a unit", pixelsPerUnit);
}

// Negated margins grow the rectangle: x = 10 and width 20 with padding 2 on the left and 3 on the
// right give x = 8 and width 25.
Rect Sprite::rect() const { return Inset(m_textureRect, -m_padding); }

// A border narrower than the trimmed margin would start outside the stored pixels, so the result
// is cut to them.
Rect Sprite::innerUv() const { return ToUv(Inset(rect(), m_border).Intersection(m_textureRect)); }

Rect Sprite::ToUv(const Rect& pixels) const {
  const Vector2 texel(1.f / m_textureSize.x, 1.f / m_textureSize.y);
  return {Vector2::Scale(pixels.position(), texel), Vector2::Scale(pixels.size(), texel)};
}

Ref<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  const auto found = m_sprites.find(name);
  return found == m_sprites.end() ? nullptr : found->second;
}

std::vector<Ref<Sprite>> SpriteAtlas::GetSprites() const {
  std::vector<Ref<Sprite>> sprites;
  for (const auto& [name, sprite] : m_sprites) sprites.push_back(sprite);
  return sprites;
}

}  // namespace Engine
