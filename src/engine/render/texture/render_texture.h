#pragma once

#include <vector>

#include "base/math/color.h"
#include "engine/render/texture/rect_packer.h"
#include "engine/render/texture/texture.h"

namespace Engine {

/// `Depth` has no colours, and is sampled for its depths.
enum class RenderTextureFormat {
  ARGB32,
  Depth,
  ARGBHalf,
  ARGBFloat,
  RHalf,
  RGB111110Float,
  ARGB1555,
  ARGB4444,
  ARGB2101010
};

/// A texture that cameras and blits draw into. The GPU's side is made, all zero, when it is first drawn to.
class RenderTexture : public Texture {
 public:
  /// `depth` is 0, 16, or 24 with a stencil buffer.
  RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);

  /// A clamped, bilinear texture from the pool, with whatever was last drawn into it. The pool keys its textures by
  /// size, depth (any depth above 0 asks for a depth buffer, 1 as much as 16), format and samples. A side outside
  /// 1..MaxSize is brought inside, with a warning in the log. One that is never given back is freed like any other.
  static Ref<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                         RenderTextureFormat format = RenderTextureFormat::ARGB32,
                                         int antiAliasing = 1);
  static void ReleaseTemporary(const Ref<RenderTexture>& texture);
  /// Frees the pooled textures that nobody has asked for in a while. The pipeline calls it once a frame.
  NATIVE static void AgeTemporaries();
  /// Frees every pooled texture. The pipeline calls it when it lets go of the device.
  NATIVE static void FreeTemporaries();

  /// Where `Graphics` draws and `Texture2D::ReadPixels` reads; none is the screen.
  PROPERTY static Ref<RenderTexture> active();
  static void set_active(const Ref<RenderTexture>& texture);

  static bool IsSupported(RenderTextureFormat format);

  PROPERTY RenderTextureFormat format() const { return m_format; }
  PROPERTY int depth() const { return m_depth; }
  /// These three release the texture when they change it. Samples and mipmaps are brought up to date after each
  /// camera, blit and command buffer.
  PROPERTY int antiAliasing() const { return m_samples; }
  void set_antiAliasing(int samples);
  PROPERTY bool useMipMap() const { return hasMipmaps(); }
  void set_useMipMap(bool value);
  void Resize(int width, int height);

  /// False when there is no context or the device lacks the format.
  bool Create();
  bool IsCreated() const { return static_cast<bool>(m_framebuffer); }
  void Release();
  /// A hint that this renderer has no use for.
  void DiscardContents() {}

  /// Not clamped for float formats. Throws outside the texture.
  Color ReadPixel(int x, int y);
  /// Rows from the bottom up, the bytes as they are stored: nothing converts their colours.
  NATIVE std::vector<Color32> ReadPixels(const PixelRect& area);

  int64_t byteSize() const override;

  /// For the renderer: drawing is bracketed by these two. The first is false when nothing can be drawn.
  NATIVE bool BeginDrawing();
  NATIVE void EndDrawing();
  /// Makes it the framebuffer that GL reads from.
  NATIVE bool BindForReading();

 protected:
  void Dismantle() override { Release(); }

 private:
  friend class Graphics;

  /// What the context says, whatever the answers that `Graphics::capabilities` gives.
  static bool DeviceCanDraw(RenderTextureFormat format);

  bool IsMultisampled() const { return m_samples > 1 && m_format != RenderTextureFormat::Depth; }
  void AttachDepthBuffer(int samples);

  RenderTextureFormat m_format;
  int m_depth;
  int m_samples = 1;
  bool m_isLent = false;
  GpuHandle m_framebuffer{GpuHandle::Kind::Framebuffer};
  GpuHandle m_depthBuffer{GpuHandle::Kind::Renderbuffer};
  GpuHandle m_sampleFramebuffer{GpuHandle::Kind::Framebuffer};
  GpuHandle m_sampleBuffer{GpuHandle::Kind::Renderbuffer};
};

}  // namespace Engine
