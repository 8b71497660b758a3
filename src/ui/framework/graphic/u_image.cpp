/*
 * Builds the quad of a simple sprite itself and leaves the other cases to the engine.
 * OnPopulateMesh calls GenerateSimpleSprite, which takes its corners from GetDrawingDimensions.
 * That method first fits or fills the rectangle and then takes the padding off as fractions of the
 * result, so the padding scales with the picture.
 */
#include "ui/framework/graphic/u_image.h"

#include <cmath>

#include "ui/framework/graphic/mesh_color.h"

namespace UI::UControl {

void UImage::OnPopulateMesh(Engine::VertexBuilder& mesh) {
  if (!overrideSprite() || type() != Engine::ImageType::Simple) return Engine::Image::OnPopulateMesh(mesh);
  GenerateSimpleSprite(mesh, preserveAspect());
}

Vector4 UImage::GetDrawingDimensions(bool shouldPreserveAspect) {
  const Engine::Sprite* shown = overrideSprite().get();
  const Vector4 padding = shown ? shown->padding() : Vector4::zero;
  const Vector2 size = shown ? shown->rect().size() : Vector2::zero;
  Rect r = GetPixelAdjustedRect();

  // Padding is measured against the sprite's whole size in pixels; a picture of no size has none.
  const float w = std::nearbyint(size.x);
  const float h = std::nearbyint(size.y);
  const Vector4 inner = w > 0.f && h > 0.f
                            ? Vector4(padding.x / w, padding.y / h, (w - padding.z) / w, (h - padding.w) / h)
                            : Vector4(0.f, 0.f, 1.f, 1.f);

  if (shouldPreserveAspect && size.x > 0.f && size.y > 0.f && r.height != 0.f) {
    const float spriteRatio = size.x / size.y;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rectTransform().pivot();
    // A 200 by 100 sprite in a 100 by 100 rectangle has ratio 2 against 1. With m_maxFill the
    // width becomes 200 and, for a pivot of 0.5, x moves by -50; without it the height becomes 50
    // and y moves by 25.
    if ((spriteRatio > rectRatio) == m_maxFill) {
      const float oldWidth = r.width;
      r.width = r.height * spriteRatio;
      r.x += (oldWidth - r.width) * pivot.x;
    } else {
      const float oldHeight = r.height;
      r.height = r.width / spriteRatio;
      r.y += (oldHeight - r.height) * pivot.y;
    }
  }
  return {r.x + r.width * inner.x, r.y + r.height * inner.y, r.x + r.width * inner.z, r.y + r.height * inner.w};
}

void UImage::GenerateSimpleSprite(Engine::VertexBuilder& vh, bool lPreserveAspect) {
  const Vector4 d = GetDrawingDimensions(lPreserveAspect);
  const Engine::Sprite* shown = overrideSprite().get();
  const Rect uv = shown ? shown->outerUv() : Rect();
  const Engine::Color32 shade = MeshColor(color());
  vh.Clear();
  // Corners run from the lower left through upper left and upper right to lower right.
  vh.AddVertex({d.x, d.y, 0.f}, shade, {uv.xMin(), uv.yMin()});
  vh.AddVertex({d.x, d.w, 0.f}, shade, {uv.xMin(), uv.yMax()});
  vh.AddVertex({d.z, d.w, 0.f}, shade, {uv.xMax(), uv.yMax()});
  vh.AddVertex({d.z, d.y, 0.f}, shade, {uv.xMax(), uv.yMin()});
  vh.AddTriangle(0, 1, 2);
  vh.AddTriangle(2, 3, 0);
}

}  // namespace UI::UControl
