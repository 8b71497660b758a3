/*
 * Keeps a texture's size and sampling settings and owns its GPU storage, which is made late.
 * Reshape() records the size and drops the storage; a derived Upload() has BindStorage() make it
 * again. BindToUnit() runs Upload() first, then sends the sampling if m_sampling has moved away
 * from m_appliedSampling.
 */
#include "engine/render/texture/texture.h"

#include <algorithm>
#include <bit>

#include "base/error.h"
#include "engine/render/internal/gl.h"

namespace Engine {
namespace {

constexpr GLenum kTextureAnisotropy = 0x84FE;

GLenum TargetOf(Texture::Kind kind) { return kind == Texture::Kind::Cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D; }

GLint ToGl(TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return GL_CLAMP_TO_EDGE;
  return mode == TextureWrapMode::Mirror ? GL_MIRRORED_REPEAT : GL_REPEAT;
}

GLint MinFilter(FilterMode mode, bool mipmaps) {
  if (mode == FilterMode::Point) return mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
  if (!mipmaps) return GL_LINEAR;
  return mode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}

}  // namespace

Texture::Texture(Kind kind, int width, int height, bool mipmaps) : m_kind(kind) { Reshape(width, height, mipmaps); }

int Texture::mipmapCount() const {
  // Counts the levels down to 1 x 1 from the longer side: 300 x 20 gives 9, with widths 300, 150,
  // 75, 37, 18, 9, 4, 2, 1.
  return m_mipmaps ? static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(m_width, m_height)))) : 1;
}

bool Texture::BindToUnit(int unit) {
  Upload();
  if (!m_storage) return false;
  // Selected only after Upload(), which may have switched the active unit to the upload unit.
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(TargetOf(m_kind), m_storage.Get());
  if (m_sampling != m_appliedSampling) ApplySampling();
  return true;
}

void Texture::Dismantle() { m_storage.Reset(); }

void Texture::Reshape(int width, int height, bool mipmaps) {
  // Checked before any member changes, so a throw leaves the texture as it was.
  if (std::min(width, height) < 1 || std::max(width, height) > MaxSize) {
    throw InvalidArgument("a texture cannot be {} x {} pixels", width, height);
  }
  m_width = width;
  m_height = height;
  m_mipmaps = mipmaps;
  m_storage.Reset();
}

void Texture::BindStorage(unsigned internalFormat) {
  const bool isNew = !m_storage;
  glActiveTexture(Gl::kUploadUnit);
  glBindTexture(TargetOf(m_kind), m_storage.Get());
  // glTexStorage2D fixes size and format for good, so existing storage is only bound; Reshape()
  // drops it to allow another size.
  if (!isNew) return;
  glTexStorage2D(TargetOf(m_kind), mipmapCount(), internalFormat, m_width, m_height);
  ApplySampling();
}

int64_t Texture::BytesWithMipmaps(int bytesPerPixel) const {
  // Each level halves both sides, rounding down, and never goes below one pixel; a long thin chain is far from 4/3.
  int64_t pixels = 0;
  for (int level = 0; level < mipmapCount(); ++level) {
    // 8 x 2 adds 16 + 4 + 2 + 1 = 23 pixels.
    pixels += int64_t{std::max(m_width >> level, 1)} * std::max(m_height >> level, 1);
  }
  return pixels * bytesPerPixel;
}

void Texture::ApplySampling() {
  static const bool hasAnisotropy = Gl::HasExtension("GL_EXT_texture_filter_anisotropic");
  const GLenum target = TargetOf(m_kind);
  // Depths can be filtered only through a comparison, and that is done by the shadow sampler.
  const FilterMode filter = m_kind == Kind::Depth ? FilterMode::Point : m_sampling.filter;
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, MinFilter(filter, m_mipmaps));
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
  glTexParameteri(target, GL_TEXTURE_WRAP_S, ToGl(m_sampling.wrapU));
  glTexParameteri(target, GL_TEXTURE_WRAP_T, ToGl(m_sampling.wrapV));
  if (hasAnisotropy) glTexParameteri(target, kTextureAnisotropy, std::clamp(m_sampling.anisotropy, 1, 16));
  // Keeps the requested values, not the clamped ones: an anisotropy of 50 is sent as 16 but still
  // compares equal at the next bind.
  m_appliedSampling = m_sampling;
}

}  // namespace Engine
