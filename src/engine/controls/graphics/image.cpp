/*
 * Picks the quads that show a sprite, a raw texture or a plain colour within a graphic's
 * rectangle. `Image` reads the shown sprite through `overrideSprite`, and its type decides between
 * a filled, a sliced or tiled, and a one-piece mesh. `PictureRect` places the picture for the
 * filled and one-piece meshes, and `pixelsPerUnit` turns sprite pixels into canvas units for the
 * sizes.
 */
#include "engine/controls/graphics/image.h"

#include "engine/controls/canvas/canvas.h"
#include "engine/controls/internal/image_meshes.h"

namespace Engine {

float Image::pixelsPerUnit() const {
  const Ref<Canvas> owner = canvas();
  const float reference = owner ? owner->referencePixelsPerUnit() : Sprite::DefaultPixelsPerUnit;
  // A sprite of 200 pixels a unit on a canvas whose reference is 100 gives 2, so 64 of its pixels
  // take 32 canvas units.
  return (overrideSprite() ? overrideSprite()->pixelsPerUnit() : Sprite::DefaultPixelsPerUnit) / reference;
}

Ref<Texture> Image::mainTexture() const { return overrideSprite() ? overrideSprite()->texture() : nullptr; }

void Image::SetNativeSize() {
  if (overrideSprite()) Resize(overrideSprite()->rect().size() / pixelsPerUnit());
}

void Image::OnPopulateMesh(VertexBuilder& mesh) {
  const Sprite* shown = overrideSprite().get();
  const Color32 shade(color());
  const Rect uv = shown ? shown->outerUv() : Rect(0.f, 0.f, 1.f, 1.f);
  // Filled is tested first because it works without a sprite; sliced and tiled need one and
  // otherwise end as the plain quad.
  if (m_type == ImageType::Filled) {
    AddFilled(mesh, PictureRect(), shade, uv, {m_fillMethod, m_fillOrigin, m_fillAmount, m_fillClockwise});
  } else if (shown && m_type != ImageType::Simple) {
    AddSliced(mesh, GetPixelAdjustedRect(), shade, *shown, {pixelsPerUnit(), m_type == ImageType::Tiled, m_fillCenter});
  } else {
    mesh.AddQuad(PictureRect(), shade, uv);
  }
}

void Image::ChangeSprite(Ref<Sprite>& slot, const Ref<Sprite>& value) {
  // Both the texture and the mesh follow from the sprite, so both are marked.
  if (std::exchange(slot, value) != value) SetAllDirty();
}

Vector2 Image::PreferredSize() const {
  const Sprite* shown = overrideSprite().get();
  if (!shown) return Vector2::zero;
  const Vector4& border = shown->border();
  const bool stretches = (m_type == ImageType::Sliced || m_type == ImageType::Tiled) && border != Vector4::zero;
  return (stretches ? Vector2(border.x + border.z, border.y + border.w) : shown->rect().size()) / pixelsPerUnit();
}

Rect Image::PictureRect() const {
  Rect area = GetPixelAdjustedRect();
  const Sprite* shown = overrideSprite().get();
  if (!shown) return area;

  const Vector2 pixels = shown->rect().size();
  Vector2 scale(area.width / pixels.x, area.height / pixels.y);
  if (m_preserveAspect) {
    // A 50 x 50 sprite in an area of 200 x 100 has scales 4 and 2 and takes 2 for both. The 100
    // units left over in width are shared out by the pivot: at 0.5 the picture moves 50 to the
    // right. `copysign` keeps a negative scale mirrored.
    const float fitting = std::min(std::abs(scale.x), std::abs(scale.y));
    scale = {std::copysign(fitting, scale.x), std::copysign(fitting, scale.y)};
    const Vector2 spare = area.size() - Vector2::Scale(pixels, scale);
    area.set_position(area.position() + Vector2::Scale(spare, rectTransform().pivot()));
  }
  // The trimmed margins hold no pixels, so the quad covers only `textureRect`, shifted by the
  // scaled left and bottom padding.
  return {area.position() + Vector2::Scale({shown->padding().x, shown->padding().y}, scale),
          Vector2::Scale(shown->textureRect().size(), scale)};
}

void RawImage::set_texture(const Ref<Texture>& value) {
  // The quad does not depend on the texture, so the vertices can stay.
  if (std::exchange(m_texture, value) != value) SetMaterialDirty();
}

void RawImage::SetNativeSize() {
  if (!m_texture) return;
  Resize({Math::Round(m_texture->width() * m_uvRect.width), Math::Round(m_texture->height() * m_uvRect.height)});
}

void RawImage::OnPopulateMesh(VertexBuilder& mesh) { mesh.AddQuad(GetPixelAdjustedRect(), Color32(color()), m_uvRect); }

}  // namespace Engine
