/*
 * Makes textures that can be drawn into, on first use, and lends short-lived ones from a pool.
 * `BeginDrawing` creates the GL objects if need be and binds the framebuffer; `EndDrawing` brings
 * the samples and mipmaps into the texture that others read. A change of size, samples or mipmaps
 * only releases the objects, and the next `Create` builds them anew. The pool and the active
 * texture are shared by the whole program, and a texture is either lent or in the pool, where
 * `AgeTemporaries` counts its idle frames.
 */
#include "engine/render/texture/render_texture.h"

#include <algorithm>

#include "base/error.h"
#include "engine/platform/log.h"
#include "engine/render/internal/gl.h"
#include "engine/render/pipeline/graphics.h"

namespace Engine {
namespace {

// A texture goes at the 61st ageing in a row without being borrowed.
constexpr int kFramesKeptInPool = 60;

struct FormatInfo {
  GLenum internalFormat;
  int bytesPerPixel;
  bool isFloat;
};

// `depth` matters only for the `Depth` format, where it picks the texture's own precision.
FormatInfo InfoOf(RenderTextureFormat format, int depth) {
  using enum RenderTextureFormat;
  switch (format) {
    case ARGB32:
      break;
    case Depth:
      return depth > 16 ? FormatInfo{GL_DEPTH_COMPONENT24, 4, false} : FormatInfo{GL_DEPTH_COMPONENT16, 2, false};
    case ARGBHalf:
      return {GL_RGBA16F, 8, true};
    case ARGBFloat:
      return {GL_RGBA32F, 16, true};
    case RHalf:
      return {GL_R16F, 2, true};
    case RGB111110Float:
      return {GL_R11F_G11F_B10F, 4, true};
    case ARGB1555:
      return {GL_RGB5_A1, 2, false};
    case ARGB4444:
      return {GL_RGBA4, 2, false};
    case ARGB2101010:
      return {GL_RGB10_A2, 4, false};
  }
  return {GL_RGBA8, 4, false};
}

// Rounds up to what can be made: 1 becomes 16, 17 becomes 24, and so does 32.
int DepthBits(int asked) { return asked <= 0 ? 0 : (asked <= 16 ? 16 : 24); }

int SampleCount(int asked) { return std::clamp(asked, 1, 8); }

// Clearing obeys the scissor and the write masks, so both are opened first, and they stay that way
// afterwards.
void ZeroFill() {
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0.f, 0.f, 0.f, 0.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Attaches to whichever framebuffer is bound, so the caller must bind the right one first. Zero
// samples gives a plain buffer.
void AttachRenderbuffer(GpuHandle& buffer, GLenum attachment, GLenum format, int samples, const Texture& owner) {
  glBindRenderbuffer(GL_RENDERBUFFER, buffer.Get());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, owner.width(), owner.height());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Get());
}

struct Pooled {
  Ref<RenderTexture> texture;
  int idleFrames = 0;
};

// Never destroyed, so no texture is freed by a static destructor at exit.
std::vector<Pooled>& Pool() {
  static auto& pool = *new std::vector<Pooled>;
  return pool;
}

Ref<RenderTexture>& Active() {
  static auto& active = *new Ref<RenderTexture>;
  return active;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : Texture(format == RenderTextureFormat::Depth ? Kind::Depth : Kind::Flat, width, height, false),
      m_format(format),
      m_depth(DepthBits(depth)) {
  set_wrapMode(TextureWrapMode::Clamp);
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format,
                                               int antiAliasing) {
  // Callers size these by rectangles of the UI, which may be empty or turned inside out for a frame.
  if (width < 1 || height < 1 || width > MaxSize || height > MaxSize) {
    Log::Warning(fmt::format("A temporary render texture of {} x {} is made {} x {}.", width, height,
                             std::clamp(width, 1, MaxSize), std::clamp(height, 1, MaxSize)));
    width = std::clamp(width, 1, MaxSize);
    height = std::clamp(height, 1, MaxSize);
  }
  // The request is rounded the same way as the stored values; otherwise a depth of 1 would never
  // match the 16 kept for it.
  const auto fits = [&](const Pooled& pooled) {
    const RenderTexture* texture = pooled.texture.get();
    return texture && texture->width() == width && texture->height() == height && texture->m_format == format &&
           texture->m_depth == DepthBits(depth) && texture->m_samples == SampleCount(antiAliasing);
  };
  Ref<RenderTexture> texture;
  // The newest first, so that spare ones grow old and go.
  if (const auto found = std::find_if(Pool().rbegin(), Pool().rend(), fits); found != Pool().rend()) {
    texture = std::move(found->texture);
    // The base of a reverse iterator lies one past its element, hence the step back.
    Pool().erase(found.base() - 1);
  } else {
    texture = New<RenderTexture>(width, height, depth, format);
    texture->set_antiAliasing(antiAliasing);
  }
  // The last borrower may have changed these, and the pool does not match by them.
  texture->set_useMipMap(false);
  texture->set_filterMode(FilterMode::Bilinear);
  texture->set_wrapMode(TextureWrapMode::Clamp);
  texture->m_isLent = true;
  return texture;
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
  // Taking the flag away as it is read makes a second release do nothing, as it does for a texture
  // that was not borrowed. Without that, one texture could be lent to two callers.
  if (texture && std::exchange(texture->m_isLent, false)) Pool().push_back({texture});
}

void RenderTexture::AgeTemporaries() {
  for (Pooled& pooled : Pool()) ++pooled.idleFrames;
  std::erase_if(Pool(), [](const Pooled& pooled) { return pooled.idleFrames > kFramesKeptInPool; });
}

void RenderTexture::FreeTemporaries() { Pool().clear(); }

Ref<RenderTexture> RenderTexture::active() { return Active().get(); }

void RenderTexture::set_active(const Ref<RenderTexture>& texture) { Active() = texture; }

bool RenderTexture::IsSupported(RenderTextureFormat format) {
  return Gl::IsAvailable() && Graphics::capabilities().Supports(format);
}

bool RenderTexture::DeviceCanDraw(RenderTextureFormat format) {
  // Looked up at the first call and kept for good.
  static const bool drawsFloats = Gl::HasExtension("GL_EXT_color_buffer_float");
  return drawsFloats || !InfoOf(format, 0).isFloat;
}

void RenderTexture::set_antiAliasing(int samples) {
  // Compared after clamping: asking for 16 when there are 8 already keeps the texture and its
  // contents.
  if (std::exchange(m_samples, SampleCount(samples)) != SampleCount(samples)) Release();
}

void RenderTexture::set_useMipMap(bool value) {
  if (value == hasMipmaps() || m_format == RenderTextureFormat::Depth) return;
  Release();
  Reshape(width(), height(), value);
}

void RenderTexture::Resize(int width, int height) {
  if (width == this->width() && height == this->height()) return;
  Release();
  Reshape(width, height, hasMipmaps());
}

bool RenderTexture::Create() {
  if (IsCreated()) return true;
  if (!IsSupported(m_format)) return false;
  const GLenum internalFormat = InfoOf(m_format, m_depth).internalFormat;
  const bool isDepth = m_format == RenderTextureFormat::Depth;
  BindStorage(internalFormat);
  glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.Get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, isDepth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                         m_storage.Get(), 0);
  // The device's limit applies only here; `m_samples` keeps the number asked for, by which the
  // pool finds the texture.
  const int samples = IsMultisampled() ? std::min(m_samples, Gl::Limit(GL_MAX_SAMPLES)) : 0;
  if (IsMultisampled()) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_sampleFramebuffer.Get());
    AttachRenderbuffer(m_sampleBuffer, GL_COLOR_ATTACHMENT0, internalFormat, samples, *this);
  }
  // The depth buffer goes to the framebuffer bound last, the multisampled one if there is one,
  // with the same number of samples as its colours.
  if (!isDepth) AttachDepthBuffer(samples);

  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    // `IsCreated` looks at the framebuffer handle, so a half-built one must not remain.
    Release();
    return false;
  }
  ZeroFill();
  // Carries the zeros from the samples into the texture and down its mipmaps.
  EndDrawing();
  return true;
}

void RenderTexture::AttachDepthBuffer(int samples) {
  if (m_depth == 16) AttachRenderbuffer(m_depthBuffer, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT16, samples, *this);
  if (m_depth == 24)
    AttachRenderbuffer(m_depthBuffer, GL_DEPTH_STENCIL_ATTACHMENT, GL_DEPTH24_STENCIL8, samples, *this);
}

void RenderTexture::Release() {
  for (GpuHandle* handle : {&m_framebuffer, &m_sampleFramebuffer, &m_sampleBuffer, &m_depthBuffer, &m_storage}) {
    handle->Reset();
  }
}

Color RenderTexture::ReadPixel(int x, int y) {
  CheckIndex(x, width());
  CheckIndex(y, height());
  // Other formats take the path through bytes, and a `Depth` texture gets a default colour from
  // it.
  if (!InfoOf(m_format, m_depth).isFloat) return ReadPixels({x, y, 1, 1})[0];
  Color color;
  if (BindForReading()) glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, &color);
  return color;
}

std::vector<Color32> RenderTexture::ReadPixels(const PixelRect& area) {
  CheckRange(area.x, area.width, width());
  CheckRange(area.y, area.height, height());
  std::vector<Color32> colors(static_cast<size_t>(area.width) * area.height);
  if (m_format == RenderTextureFormat::Depth || !BindForReading()) return colors;
  // GL ES reads float formats back as floats, not as bytes, so they are converted afterwards.
  if (InfoOf(m_format, m_depth).isFloat) {
    std::vector<Color> floats(colors.size());
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_FLOAT, floats.data());
    return std::vector<Color32>(floats.begin(), floats.end());
  }
  glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, colors.data());
  return colors;
}

int64_t RenderTexture::byteSize() const {
  const int colorBytes = InfoOf(m_format, m_depth).bytesPerPixel;
  const int depthBytes = m_format == RenderTextureFormat::Depth ? 0 : (m_depth == 24 ? 4 : m_depth / 8);
  // The samples come on top of the texture. At 256 x 256 in `ARGB32` with depth 24 and 4 samples,
  // they take (4 + 4) * 4 = 32 bytes a pixel, 2 MiB in all.
  const int bufferBytes = IsMultisampled() ? (colorBytes + depthBytes) * m_samples : depthBytes;
  return BytesWithMipmaps(colorBytes) + int64_t{width()} * height() * bufferBytes;
}

bool RenderTexture::BeginDrawing() {
  if (!Gl::IsAvailable() || !Create()) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, (IsMultisampled() ? m_sampleFramebuffer : m_framebuffer).Get());
  return true;
}

void RenderTexture::EndDrawing() {
  if (!IsCreated()) return;
  if (IsMultisampled()) {
    // The scissor would clip the blit too. Only colours are copied; the depths stay in the sample
    // buffer.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_sampleFramebuffer.Get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer.Get());
    glBlitFramebuffer(0, 0, width(), height(), 0, 0, width(), height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  if (hasMipmaps()) {
    // Mipmaps are made for the texture that is bound, so it is bound first.
    BindStorage(InfoOf(m_format, m_depth).internalFormat);
    glGenerateMipmap(GL_TEXTURE_2D);
  }
}

bool RenderTexture::BindForReading() {
  if (!Gl::IsAvailable() || !Create()) return false;
  // Reads the resolved side, so multisampled drawing shows up only after `EndDrawing`.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer.Get());
  return true;
}

}  // namespace Engine
