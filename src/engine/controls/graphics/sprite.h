#pragma once

#include <map>

#include "base/math/geometry.h"
#include "engine/render/texture/texture.h"

namespace Engine {

/// A picture in a part of a texture. Lengths are pixels from the bottom left; sets of four are left, bottom, right,
/// top.
class Sprite : public Asset {
 public:
  static constexpr float DefaultPixelsPerUnit = 100.f;

  /// The whole texture.
  explicit Sprite(Texture& texture);
  /// The pivot is given in 0..1. Throws unless the rectangle lies within the texture, and the border within the
  /// picture.
  Sprite(Texture& texture, const Rect& textureRect, const Vector2& pivot, float pixelsPerUnit = 100.f,
         const Vector4& border = Vector4::zero, const Vector4& padding = Vector4::zero);

  PROPERTY const Ref<Texture>& texture() const { return m_texture; }
  /// What the texture holds of it.
  PROPERTY const Rect& textureRect() const { return m_textureRect; }
  /// The empty margins that were trimmed off when it was packed.
  PROPERTY const Vector4& padding() const { return m_padding; }
  /// The whole picture, with those margins.
  PROPERTY Rect rect() const;
  /// The edges of the whole picture that slicing does not stretch.
  PROPERTY const Vector4& border() const { return m_border; }
  /// In pixels.
  PROPERTY Vector2 pivot() const { return Vector2::Scale(m_pivot, rect().size()); }
  PROPERTY float pixelsPerUnit() const { return m_pixelsPerUnit; }

  /// The texture coordinates of the picture, and of what lies inside its border.
  PROPERTY Rect outerUv() const { return ToUv(m_textureRect); }
  PROPERTY Rect innerUv() const;

 private:
  Rect ToUv(const Rect& pixels) const;
  void Dismantle() override { m_texture = nullptr; }

  Ref<Texture> m_texture;
  Vector2 m_textureSize;
  Rect m_textureRect;
  Vector2 m_pivot;
  float m_pixelsPerUnit;
  Vector4 m_border;
  Vector4 m_padding;
};

/// Sprites by name. Those of one texture draw together.
class SpriteAtlas : public Asset {
 public:
  /// Under its present name, in place of any other of that name.
  void Add(Sprite& sprite) { m_sprites.insert_or_assign(sprite.name(), &sprite); }
  /// None for an unknown name.
  Ref<Sprite> GetSprite(std::string_view name) const;
  /// In the order of their names.
  std::vector<Ref<Sprite>> GetSprites() const;
  PROPERTY int spriteCount() const { return static_cast<int>(m_sprites.size()); }

 private:
  void Dismantle() override { m_sprites.clear(); }

  std::map<std::string, Ref<Sprite>, std::less<>> m_sprites;
};

}  // namespace Engine
