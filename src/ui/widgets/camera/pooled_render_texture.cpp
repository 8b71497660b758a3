#include "ui/widgets/camera/pooled_render_texture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/graphics_device.h"
#include "engine/render/texture/render_texture.h"

namespace UI::MUI {

namespace {

/// Whole pixels, rounded up; an empty, inverted or undefined side gives 1.
int PixelSide(float side) {
  if (!(side > 0.f)) return 1;
  const float limit = static_cast<float>(Engine::GraphicsDevice::LargestSide(Engine::Texture::MaxSize));
  return static_cast<int>(std::min(std::ceil(side), limit));
}

}  // namespace

bool PooledRenderTexture::Fits(const Engine::Rect& rect) const {
  // Texture sides are compared with the rectangle's as they are, before rounding.
  return !m_texture || (static_cast<float>(m_texture->width()) == rect.width &&
                        static_cast<float>(m_texture->height()) == rect.height);
}

void PooledRenderTexture::Take(const Engine::Rect& rect) {
  m_texture = Engine::RenderTexture::GetTemporary(PixelSide(rect.width), PixelSide(rect.height), 1);
  m_isPooled = true;
}

void PooledRenderTexture::GiveBack() {
  const Ref<Engine::RenderTexture> held = std::exchange(m_texture, nullptr);
  if (std::exchange(m_isPooled, false) && held) Engine::RenderTexture::ReleaseTemporary(held);
}

}  // namespace UI::MUI
